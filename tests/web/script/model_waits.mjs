// SPDX-License-Identifier: GPL-3.0-or-later
// The screens the model shows at each wait for a key, from the test build's model_waits.
import {execFileSync} from 'node:child_process';
import {fileURLToPath} from 'node:url';

// ctest names the program; by hand, the one `make test` builds.
const PROGRAM = process.env.POCKET_MODEL_WAITS ||
  fileURLToPath(new URL('../../../build/asan/pocket_model_waits', import.meta.url));

function run(args) {
  const {squareWidth, steps, waits} = JSON.parse(execFileSync(PROGRAM, args,
    {maxBuffer: 64 << 20}));
  // One key a wait: each character of a text step is a key of its own.
  const keys = steps.flatMap((step) => step.startsWith('text:') ? [...step.slice(5)] : [step]);
  return {keys, waits, squareWidth};
}

// A whole two-player game to the win, played by the bot; this clock's game passes the
// lottery and a bonus room.
export function wholeGame() {
  return run(['game', '7']);
}

// The width inside a square of the board's ring, as the game draws it.
export function squareWidth() {
  return run(['keys']).squareWidth;
}

// The waits for these keys, as the page bridge names them ("Enter", "text:Ann", "2").
export function waitsFor(...steps) {
  return run(['keys', ...steps]);
}
