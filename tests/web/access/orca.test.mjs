// SPDX-License-Identifier: GPL-3.0-or-later
// What Orca, in its default settings, speaks of the page as a blind pupil plays it with the
// keyboard alone: the first key reaches the game, the description is heard once, and every
// update is spoken whole and in reading order, through a whole game played by ear.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {holdsInOrder, missingWords, plain, PRIZE, PROBLEM, ROLL} from './heard_checks.mjs';
import {playByEar} from './listening_player.mjs';
import {openWithOrca} from './orca_session.mjs';
import {scriptedClock} from './page_in_chromium.mjs';

// This clock's game poses every kind of problem and passes the lottery on its way to the win.
const CLOCK = scriptedClock(7);
// What Orca says where a key is taken as one of its own commands rather than the page's.
// The line above a store's answer, one for each kind of problem.
const CLOSING = /Total purchase is:|Your change is:|Your total is:/;
const BROWSE_MODE = /^(Wrapping to (top|bottom)\.|No more \w+\.|Browse mode)/;

let session;
before(async () => {
  session = await openWithOrca({clock: CLOCK});
});
after(async () => {
  if (session) await session.close();
});

const grid = async () => (await session.page.evaluate(() => window.pocketchanger.screen())).rows;
const description = () => session.page.$eval('#game-help',
  (help) => help.textContent.replace(/\s+/g, ' ').trim());
const linesOf = (utterances) => utterances.flatMap((said) => said.split('\n'));
// What Orca said after the last key, where the next test goes on from.
let last = {said: [], update: ''};

test('from the load Orca is in focus mode on the game, says the description once and the ' +
  'setup screen whole, and the first key reaches the game', async () => {
  const atLoad = await session.spokenAfter(session.loadMark,
    (lines) => lines.some((line) => line.includes('How many players')), 'the setup screen');
  assert.ok(atLoad.includes('Pocketchanger game entry.'), atLoad.join(' | '));
  assert.ok(atLoad.includes('Focus mode'), atLoad.join(' | '));
  assert.equal(atLoad.filter((said) => said === 'Focus mode' || said === 'Browse mode').length,
    1, atLoad.join(' | '));
  const setup = atLoad.find((said) => said.includes('How many players'));
  assert.equal(missingWords(await grid(), setup.split('\n')), '', setup);

  last = await session.hearKey('2');
  const {said, update} = last;
  assert.equal(update, 'What would you like the winning score to be?');
  assert.ok(said.includes(update), said.join(' | '));
  assert.ok(!said.some((line) => BROWSE_MODE.test(line)), said.join(' | '));
});

test('a whole game played from Orca\'s speech alone, each update spoken whole, in reading ' +
  'order, with no Orca command', async () => {
  const ear = {
    press: async (key) => { last = await session.hearKey(key); },
    heard: () => linesOf(last.said)
  };
  const seen = new Set();
  let rowsBefore = await grid();
  let keys = 0;
  const played = await playByEar(session.page, {ear, afterKey: async (key) => {
    const rows = await grid();
    const lines = linesOf(last.said);
    const where = `key ${++keys} (${key}): ${last.said.join(' | ')}`;
    const shows = (pattern, within = rows) => within.map(plain).find((row) => pattern.test(row));
    const isNew = (pattern) => {
      const row = shows(pattern);
      return row !== shows(pattern, rowsBefore) ? row : undefined;
    };
    assert.ok(!last.said.some((line) => BROWSE_MODE.test(line)), where);
    // Orca's echo of the key (its name and a blank), then the update as one utterance.
    const besideEcho = last.said.filter((said) => !said.endsWith(' '));
    assert.deepEqual(besideEcho, last.spoken ? [last.spoken] : [], where);
    // Each problem is heard with every price and the line its answer goes under, in the
    // order the grid shows them, after the roll that led to it.
    const roll = isNew(ROLL);
    if (roll && shows(/Here you buy:/)) {
      const kind = rows.map(plain).join(' ').match(CLOSING);
      assert.ok(kind, where);
      seen.add(kind[0]);
      const problem = rows.map(plain).flatMap((row) => row.match(PROBLEM) || []);
      assert.ok(holdsInOrder(lines, problem), `${problem.join(' | ')}; ${where}`);
      // The roll before the square it leads to.
      assert.ok(holdsInOrder(lines, [roll.match(ROLL)[0], 'You are in the']), where);
    }
    const verdict = isNew(/^(Very good, \S+|Sorry, \S+\. It is \$\d+\.\d\d)$/);
    if (verdict) {
      seen.add('verdict');
      // The verdict before the prompt that follows it, the win's among them.
      const prompt = lines.findIndex((line) => /press ENTER|Press ENTER/.test(line));
      assert.ok(lines.includes(verdict) && (prompt < 0 || lines.indexOf(verdict) < prompt),
        `${verdict}; ${where}`);
    }
    if (isNew(/Winning numbers are/)) {
      seen.add('lottery');
      const prize = rows.map(plain).flatMap((row) => row.match(PRIZE) || []);
      assert.ok(holdsInOrder(lines, ['Winning numbers are', ...prize]), where);
    }
    if (isNew(/CONGRATULATIONS/)) {
      seen.add('win');
      const win = rows.map(plain).flatMap((row) => row.match(/CONGRATULATIONS|You have won the/g) ||
        []);
      assert.ok(holdsInOrder(lines, win), `${win.join(' | ')}; ${where}`);
    }
    rowsBefore = rows;
  }});
  assert.ok(['Ann', 'Bob'].includes(played.winner), played.winner);
  assert.deepEqual([...seen].sort(), ['Total purchase is:', 'Your change is:', 'Your total is:',
    'lottery', 'verdict', 'win'].sort());
  const {said} = await session.hearKey('Enter');
  assert.ok(linesOf(said).includes('How many players in this game (1-4)?'), said.join(' | '));
  // The description was heard at the load, and never again.
  const help = await description();
  const speech = session.speech();
  const heardAt = speech.flatMap((said, at) => said === help ? [at] : []);
  assert.equal(heardAt.length, 1, heardAt.map((at) => speech.slice(Math.max(0, at - 4), at + 2)
    .join(' | ')).join(' || '));
});
