// SPDX-License-Identifier: GPL-3.0-or-later
// One scripted game heard alike in the page and in the terminal's line mode: at every wait the
// page's live region holds the narrator's words, and the line mode's lines for the same keys
// and clock say the same when read back.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {wholeGame} from '../script/model_waits.mjs';
import {heard, pageOpener, press, scriptedClock} from './page_in_chromium.mjs';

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
