// SPDX-License-Identifier: GPL-3.0-or-later
// One scripted game heard alike in the page and in the terminal's line mode: at every wait the
// page's live region holds the narrator's words, and the line mode's lines for the same keys
// and clock say the same when read back.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {waitsTypedAhead, wholeGame} from '../script/model_waits.mjs';
import {heard, pageOpener, press, scriptedClock, settled} from './page_in_chromium.mjs';

const opened = pageOpener();
// The bridge's names of keys, as the browser names them.
const BROWSER_KEYS = {BSpace: 'Backspace', Escape: 'Escape', Enter: 'Enter'};
// What a listener hears of lines, however they broke: their words joined by single blanks.
const asHeard = (lines) => lines.join(' ').split(/\s+/).filter(Boolean).join(' ');

test('at every wait of a whole game the live region says what the line mode says', async () => {
  const game = wholeGame();
  const {page, errors} = await opened({clock: scriptedClock(game.later)});
  let updatesSaid = 0;
  for (let wait = 0; wait < game.words.length; wait++) {
    const key = wait > 0 ? game.keys[wait - 1] : 'the page loaded';
    if (wait > 0) await press(page, BROWSER_KEYS[key] || key);
    const lines = await heard(page);
    const where = `case: wait ${wait}, after ${key}`;
    assert.deepEqual(lines, game.words[wait], `${where}: the narrator's words`);
    assert.equal(asHeard(lines), game.lines[wait], `${where}: the line mode's lines`);
    if (lines.length > 0) updatesSaid++;
  }
  // The game reached its win, and it was told: not a run of silent waits.
  assert.ok(game.words.length > 50, `only ${game.words.length} waits`);
  assert.ok(updatesSaid > game.words.length / 2, `only ${updatesSaid} updates said`);
  assert.ok(game.words.flat().some((line) => /You have won the/.test(line)), 'the win is told');
  assert.deepEqual(errors, []);
});

// Every key at once, in one turn of the page's script: the game takes them all before the page
// runs again.
async function typeAhead(page, keys) {
  await page.evaluate((names) => {
    for (const key of names) window.dispatchEvent(new KeyboardEvent('keydown', {key}));
  }, keys.map((key) => BROWSER_KEYS[key] || key));
  await settled(page);
}

test('keys typed ahead are told once they run out, the whole way from the last wait told',
  async () => {
    const game = wholeGame();
    // Typed ahead from the first wait, from a roll to past a store's verdict, and to the win.
    const verdictAt = game.words.findIndex((lines) => lines.some((line) => /Very good/.test(line)));
    assert.ok(verdictAt > 6, 'a verdict is told');
    const cases = [
      {name: 'the setup', from: 0, to: 8},
      {name: 'through a verdict', from: Math.max(verdictAt - 6, 0), to: verdictAt + 2},
      {name: 'to the win', from: game.keys.length - 12, to: game.keys.length},
    ];
    for (const c of cases) {
      const {page, errors} = await opened({clock: scriptedClock(game.later)});
      for (const key of game.keys.slice(0, c.from)) await press(page, BROWSER_KEYS[key] || key);
      await typeAhead(page, game.keys.slice(c.from, c.to));
      const model = waitsTypedAhead(game.later, c.from, game.keys.slice(0, c.to));
      const lines = await heard(page);
      assert.ok(lines.length > 0, `case: ${c.name}: something is said`);
      assert.deepEqual(lines, model.words.at(-1), `case: ${c.name}`);
      assert.deepEqual(errors, [], `case: ${c.name}`);
    }
  });
