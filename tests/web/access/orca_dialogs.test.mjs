// SPDX-License-Identifier: GPL-3.0-or-later
// What Orca, in its default settings, speaks of the page's controls outside the grid as a
// blind teacher or pupil uses them mid-game with the keyboard alone: the Results dialog and
// its tables, How to play, and Large text, each left for the game where it was.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {setTimeout as sleep} from 'node:timers/promises';
import {figuresOf} from './heard_checks.mjs';
import {answerHeard, playByEar} from './listening_player.mjs';
import {openWithOrca} from './orca_session.mjs';
import {scriptedClock} from './page_in_chromium.mjs';

// This clock's game poses an addition and a subtraction among its first problems.
const CLOCK = scriptedClock(7);
const GAME_FIELD = 'Pocketchanger game entry.';
// How long Orca stays silent before what it says of a key counts as all of it.
const QUIET_MS = 400;

let session;
before(async () => {
  session = await openWithOrca({clock: CLOCK});
});
after(async () => {
  if (session) await session.close();
});

const linesOf = (utterances) => utterances.flatMap((said) => said.split('\n'));
const grid = async () => (await session.page.evaluate(() => window.pocketchanger.screen())).rows;
const focused = () => session.page.evaluate(() => document.activeElement.id);
// What Orca said after the last game key, where the player goes on from.
let last = {said: []};
const ear = {
  press: async (key) => { last = await session.hearKey(key); },
  heard: () => linesOf(last.said)
};

// Presses a key that the page or Orca takes, not the game, and gives all Orca says of it:
// once `check` holds of it, and then nothing more for a while.
async function hear(key, check, what) {
  const mark = session.mark();
  await session.press(key);
  let said = await session.spokenAfter(mark, check, `Orca to say ${what} after ${key}`);
  for (;;) {
    await sleep(QUIET_MS);
    const now = session.speech().slice(mark);
    if (now.length === said.length) return said;
    said = now;
  }
}

// Shift+Tab from the game's field until Orca names the control, as a listener finds it.
async function backTo(name) {
  const heard = [];
  for (let i = 0; i < 6; i++) {
    const said = await hear('shift+Tab', (lines) => lines.some((line) => / button/.test(line)),
      'a button');
    heard.push(...said);
    if (said.some((line) => line.startsWith(name + ' '))) return heard;
  }
  assert.fail(`no ${name} by Shift+Tab: ${heard.join(' | ')}`);
}

// Esc in a dialog: Orca is back in the game's field, in focus mode, and says again what the
// game last said; the game is as it was.
async function closeWithEsc(rows) {
  const update = (await session.page.$eval('#spoken', (region) => region.textContent)).trim();
  const said = await hear('Escape', (lines) => lines.includes('Focus mode') &&
    lines.lastIndexOf(update) > lines.indexOf('Focus mode'), 'focus mode and the update');
  assert.ok(said.includes(GAME_FIELD), said.join(' | '));
  assert.ok(said.indexOf(GAME_FIELD) < said.indexOf('Focus mode'), said.join(' | '));
  assert.equal(await focused(), 'game-keys');
  assert.deepEqual(await grid(), rows, 'the game is where it was');
}

let played;
let rows;
test('after a few problems, one missed, Shift+Tab from the game reaches Results, which Orca ' +
  'names, and no key reaches the game', async () => {
  last = {said: await session.spokenAfter(session.loadMark,
    (lines) => lines.some((line) => line.includes('How many players')), 'the setup screen')};
  // The second answer a cent over; the play stops where the fourth problem waits for its
  // answer.
  const answerWith = (answer, index) => index === 1 ?
    (Number(answer) + 0.01).toFixed(2) : answer;
  played = await playByEar(session.page, {ear, answerWith,
    until: (record) => record.answers >= 3 && answerHeard(ear.heard()) !== null});
  assert.ok(played.problems.some((problem) => !problem.right), JSON.stringify(played.problems));
  rows = await grid();
  const heard = await backTo('Results');
  assert.ok(heard.includes('Results push button.'), heard.join(' | '));
  assert.equal(await focused(), 'results');
  assert.deepEqual(await grid(), rows);
});

test('Enter opens Results: Orca says its name and reads every pupil\'s figures by kind and ' +
  'the missed problem worked out, then reads its tables row by row with their headers',
async () => {
  const said = await hear('Return', (lines) => lines.includes('Browse mode'), 'browse mode');
  const reading = said.find((line) => line.startsWith('Results '));
  assert.ok(reading, said.join(' | '));
  assert.ok(said.indexOf(reading) < said.indexOf('Browse mode'), said.join(' | '));
  const figures = figuresOf(played.problems);
  const missed = played.problems.filter((problem) => !problem.right);
  for (const [name, kinds] of Object.entries(figures)) {
    // The caption's words apart from the headers' after them.
    assert.ok(reading.includes(`${name}: by kind Kind`), `case: ${name}; ${reading}`);
    for (const [kind, [right, posed]] of Object.entries(kinds)) {
      assert.ok(reading.includes(`${kind} ${right} of ${posed} right`),
        `case: ${name}, ${kind}; ${reading}`);
    }
  }
  for (const problem of missed) {
    assert.ok(reading.includes(`= $${problem.answer}; answered ${problem.typed}`),
      `case: ${problem.answer}; ${reading}`);
  }

  // Line by line with Orca's Down arrow, as a listener goes over it again: each figure is
  // heard after its column's header, and the worked line too.
  const lines = [];
  for (let i = 0; i < 40 && !lines.some((line) => line.includes('; answered ')); i++) {
    lines.push(...await hear('Down', (heard) => heard.length > 0, 'a line'));
  }
  assert.ok(lines.includes('Kind column header.'), lines.join(' | '));
  for (const [name, kinds] of Object.entries(figures)) {
    assert.ok(lines.includes(`${name} heading level 3.`), `case: ${name}; ${lines.join(' | ')}`);
    for (const [right, posed] of Object.values(kinds)) {
      assert.ok(lines.includes(`Right column header ${right} of ${posed} right.`),
        `case: ${name}, ${right} of ${posed}; ${lines.join(' | ')}`);
    }
  }
  const worked = lines.find((line) => line.includes('; answered '));
  assert.ok(worked && worked.includes(`= $${missed.at(-1).answer}; answered`), lines.join(' | '));
  assert.equal(await session.page.$eval('#results-dialog', (dialog) => dialog.open), true);
  assert.deepEqual(await grid(), rows, 'no key reached the game');
});

test('Esc closes Results: Orca is back in the game\'s field in focus mode and says the ' +
  'game\'s last update again, and the answer typed next reaches the game where it was',
async () => {
  await closeWithEsc(rows);
  const answer = answerHeard(ear.heard());
  for (const key of [...answer, 'Enter']) await ear.press(key);
  assert.ok(ear.heard().some((line) => /^Very good, \S+$/.test(line)), ear.heard().join(' | '));
});

test('How to play: Orca names it, says the dialog\'s name and the winning amount\'s rule, ' +
  'and Esc leaves it for the game\'s field, where the next key rolls', async () => {
  rows = await grid();
  const named = await backTo('How to play');
  assert.ok(named.includes('How to play push button.'), named.join(' | '));
  const said = await hear('Return', (lines) => lines.includes('Browse mode'), 'browse mode');
  const reading = said.find((line) => line.startsWith('How to play '));
  assert.ok(reading, said.join(' | '));
  assert.match(reading, /20 to 999[^.]*; N keeps \$100\./);
  await closeWithEsc(rows);
  await ear.press('Enter');
  assert.ok(ear.heard().some((line) => /, you rolled a total of \d+$/.test(line)),
    ear.heard().join(' | '));
});

test('Large text: Orca names the toggle and its state and says "pressed"; Tab leads back to ' +
  'the game\'s field, where the game goes on in the large-text view and is heard',
async () => {
  const named = await backTo('Large text');
  assert.ok(named.includes('Large text toggle button not pressed.'), named.join(' | '));
  const said = await hear('Return', (lines) => lines.includes('pressed'), '"pressed"');
  assert.deepEqual(said.filter((line) => !line.endsWith(' ')), ['pressed']);
  assert.ok(await session.page.evaluate(() => document.body.classList.contains('large-text')));
  let back = [];
  for (let i = 0; i < 6 && !back.includes(GAME_FIELD); i++) {
    back = await hear('Tab', (lines) => lines.some((line) => / button|entry\.$/.test(line)),
      'a control');
  }
  assert.ok(back.includes('Focus mode'), back.join(' | '));
  assert.equal(await focused(), 'game-keys');
  const more = await playByEar(session.page, {ear, until: (record) => record.answers >= 1});
  assert.equal(more.problems.length, 1);
  assert.ok(ear.heard().some((line) => /^(Very good, \S+|Sorry, \S+\. It is \$\d+\.\d\d)$/
    .test(line)), ear.heard().join(' | '));
});
