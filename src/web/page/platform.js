// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the calls the game's platform makes (web_platform.cpp, web_main.cpp),
// as Module.pocketPage, and the runtime's own signals of readiness and faults.
import {ring} from './bell.js';
import {emit} from './events.js';
import {frame} from './frame.js';
import {endRun, keyWaiting, markRuntimeReady, restartRequested, takeKey, waitKey} from
  './key_feed.js';
import {schedulePaint, updateBlink} from './paint.js';
import {keepResults} from './results.js';
import {fault} from './status_line.js';
import {tables} from './tables.js';

const CELLS = tables.rows * tables.columns;
const wordsText = new TextDecoder();

// For measurements: the bytes the game's allocations held when the last run ended.
export const runEnd = {heapInUse: 0};

/** @param {number} at  the frame record in the module's memory */
function present(at) {
  const F = tables.frame;
  // The game says whether any cell changed and how many blink: no cell need be read for it.
  if (HEAP32[(at + F.cellsChanged) >> 2]) {
    frame.glyphs.set(HEAPU8.subarray(at + F.glyphs, at + F.glyphs + CELLS));
    frame.colours.set(HEAPU8.subarray(at + F.colours, at + F.colours + CELLS));
    frame.version++;
  }
  frame.blinking = HEAP32[(at + F.blinkingCells) >> 2];
  frame.cursor = {row: HEAP32[(at + F.cursorRow) >> 2],
    column: HEAP32[(at + F.cursorColumn) >> 2],
    shape: tables.shapes[HEAP32[(at + F.cursorShape) >> 2]] || 'hidden'};
  updateBlink();
  schedulePaint();
  emit('present', frame);
}

/** @param {number} at  the frame record, with the narrator's words for the update */
function narrate(at) {
  const F = tables.frame;
  const length = HEAP32[(at + F.wordsLength) >> 2];
  frame.words = wordsText.decode(HEAPU8.subarray(at + F.words, at + F.words + length));
  frame.wordsVersion = HEAP32[(at + F.wordsVersion) >> 2];
}

/** @param {number} at  the time record in the module's memory */
function now(at) {
  const T = tables.time;
  const date = new Date();
  HEAPF64[(at + T.year) >> 3] = date.getFullYear();
  HEAPF64[(at + T.month) >> 3] = date.getMonth() + 1;
  HEAPF64[(at + T.day) >> 3] = date.getDate();
  HEAPF64[(at + T.seconds) >> 3] = date.getHours() * 3600 + date.getMinutes() * 60 +
    date.getSeconds() + date.getMilliseconds() / 1000;
}

/**
 * @param {number} kind  a value of tables.keyWaits
 * @param {number} longestText
 */
function expectKey(kind, longestText) {
  emit('wait', {kind: tables.keyWaits[kind], longestText});
}

// Seconds that only run forward, for how long an answer took.
function steadySeconds() {
  return performance.now() / 1000;
}

/** @param {number} heapInUse */
function ended(heapInUse) {
  runEnd.heapInUse = heapInUse;
  endRun();
}

Module.pocketPage = {present, narrate, takeKey, waitKey, keyWaiting, bell: ring, now,
  steadySeconds, expectKey, ended, restartRequested, fault, results: keepResults};
// The page starts the game itself (the build sets INVOKE_RUN=0): under Asyncify main returns
// to its caller at its first wait, and emscripten's own start would then take that for the
// program's end and throw to unwind, a few milliseconds of every load.
Module.onRuntimeInitialized = () => {
  markRuntimeReady();
  /** @type {() => number} */ (Module._main)();
};
Module.onAbort = (what) => fault(String(what));
window.addEventListener('error', (event) => fault(event.message));
window.addEventListener('unhandledrejection', (event) => fault(String(event.reason)));
