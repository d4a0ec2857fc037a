// SPDX-License-Identifier: GPL-3.0-or-later
// The touch panel's keys against the game's own waits: at every kind of wait a whole game
// meets, each key the model takes there is one the panel offers (or the device's keyboard
// types, or the large Enter stands for), and the exit key shows exactly where Esc ends the game.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {keysTaken, wholeGame} from './model_waits.mjs';
import {waitKeys} from '../../../src/web/page/touch_waits.js';

// Keys as the model takes them, and as the panel's buttons name them (KeyboardEvent.key).
const PANEL_NAME = {BSpace: 'Backspace', Left: 'ArrowLeft', Right: 'ArrowRight', IC: 'Insert',
  DC: 'Delete'};
const CANDIDATES = [...'0123456789.ynaY ', 'Enter', 'BSpace', 'Left', 'Right', 'Home', 'End',
  'IC', 'DC'];
const PROBES_A_KIND = 2;  // the first waits of each kind: an empty field, then one with text

// What the panel offers at the wait: its keys by name, letters in either case, those behind
// More keys among them.
function offers(kind) {
  const wait = waitKeys(kind);
  const keys = wait.keys.concat(wait.more || []);
  return new Set(keys.flatMap((key) => [key, key.toUpperCase()]));
}

// Whether a player with the panel alone can give the wait this key.
function reachable(kind, key) {
  const wait = waitKeys(kind);
  const name = PANEL_NAME[key] || key;
  if (offers(kind).has(name)) return true;
  // The large Enter stands for any key where any key goes on.
  if (wait.any) return true;
  // The device's keyboard types letters, digits, signs and blanks.
  return Boolean(wait.typing) && [...name].length === 1;
}

test('at every kind of wait the panel offers each key the game takes, the 9 among them', () => {
  const {keys, kinds, later} = wholeGame();
  assert.equal(kinds.length, keys.length + 1, 'a kind a wait');
  const probed = new Map();
  kinds.forEach((kind, wait) => {
    const seen = probed.get(kind) || [];
    if (seen.length < PROBES_A_KIND) probed.set(kind, [...seen, wait]);
  });
  // Every kind the game names but the wait that names none (it draws and asks nothing).
  assert.deepEqual([...probed.keys()].sort(), ['amountLine', 'answer', 'anyKey',
    'anyKeyNoExit', 'lotteryDigit', 'name', 'playerCount', 'yesNo'], 'the kinds a game meets');
  let lotteryNine = false;
  for (const [kind, waits] of probed) {
    for (const wait of waits) {
      const {kind: named, taken} = keysTaken(later, keys.slice(0, wait), CANDIDATES);
      const where = `case: ${kind} at wait ${wait}`;
      assert.equal(named, kind, where);
      assert.ok(taken.length > 0, `${where}: the game takes some key`);
      for (const key of taken) assert.ok(reachable(kind, key), `${where}: ${key} taken, not offered`);
      lotteryNine ||= kind === 'lotteryDigit' && taken.includes('9');
    }
  }
  assert.ok(lotteryNine, 'the lottery takes a 9');
});

test('the exit key shows exactly where Esc ends the game', () => {
  const {keys, kinds, later} = wholeGame();
  const firstWaits = new Map();
  kinds.forEach((kind, wait) => { if (!firstWaits.has(kind)) firstWaits.set(kind, wait); });
  for (const [kind, wait] of firstWaits) {
    const steps = keys.slice(0, wait);
    const ends = keysTaken(later, [...steps, 'Escape'], []).ended;
    assert.equal(Boolean(waitKeys(kind).exit), ends, `case: ${kind} at wait ${wait}`);
  }
});
