// SPDX-License-Identifier: GPL-3.0-or-later
// The screens the model shows at each wait for a key, from the test build's model_waits.
import {execFileSync} from 'node:child_process';
import {fileURLToPath} from 'node:url';

// ctest names the program; by hand, the one `make test` builds.
const PROGRAM = process.env.POCKET_MODEL_WAITS ||
  fileURLToPath(new URL('../../../build/asan/pocket_model_waits', import.meta.url));

function model(args) {
  return JSON.parse(execFileSync(PROGRAM, args, {maxBuffer: 64 << 20}));
}

// One key a wait: each character of a text step is a key of its own.
const keysOf = (steps) => steps.flatMap((step) => step.startsWith('text:') ?
  [...step.slice(5)] : [step]);

function run(args) {
  const {squareWidth, steps, waits, kinds} = model(args);
  return {keys: keysOf(steps), waits, kinds, squareWidth};
}

const WHOLE_GAME_LATER = 7;  // seconds after the tests' clock

// A whole two-player game to the win, played by the bot; this clock's game passes the
// lottery and a bonus room. `kinds` names the kind of each wait.
export function wholeGame() {
  return {...run(['game', String(WHOLE_GAME_LATER)]), later: WHOLE_GAME_LATER};
}

// The width inside a square of the board's ring, as the game draws it.
export function squareWidth() {
  return run(['keys']).squareWidth;
}

// The waits for these keys, as the page bridge names them ("Enter", "text:Ann", "2").
export function waitsFor(...steps) {
  return run(['keys', ...steps]);
}

// After the keys (as `keys` gives them, one a wait), the clock started `later` seconds after
// the tests' own: the kind of wait the game names, whether the keys ended the program, and
// which of the candidates the game takes there (those that change the screen or the cursor,
// or end it).
export function keysTaken(later, keys, candidates) {
  return model(['probe', String(later), ...keys, '--', ...candidates]);
}
