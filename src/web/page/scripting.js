// SPDX-License-Identifier: GPL-3.0-or-later
// What scripts outside the page read: window.pocketchanger, the screen as the game last
// presented it; and the hub, window.pocketHooks, for the page's tests and measurements.
import {bellsRung} from './bell.js';
import {cellsOf, frame, rows} from './frame.js';
import {hooks} from './hooks.js';
import {feedState} from './key_feed.js';
import {keyTiming} from './keyboard.js';
import {blinkTimerRuns, paintTiming} from './paint.js';
import {runEnd} from './platform.js';
import {resultsCsv} from './results.js';
import {hasFaulted, statusText} from './status_line.js';
import {tables} from './tables.js';

window.pocketchanger = {
  // Rows and columns count from 1 in `cursor`.
  screen() {
    const cells = [];
    for (let row = 0; row < tables.rows; row++) cells.push(cellsOf(row));
    const cursor = frame.cursor;
    return {rows: rows(), cells, cursor: {row: cursor.row, column: cursor.column,
      visible: cursor.shape !== 'hidden', shape: cursor.shape}};
  },
  // The lesson's results as CSV, as Save as CSV writes them.
  results() {
    return resultsCsv();
  },
  // What the page says outside the grid ("" when nothing), whether that is a fault or the
  // end of a run, whether the game waits for a key with none queued, and the bells so far.
  status() {
    const feed = feedState();
    return {text: statusText(), fault: hasFaulted(), ended: feed.ended, waiting: feed.waiting,
      bells: bellsRung()};
  },
  // For measurements: when the last key came and the last frame was painted (ms), paints
  // so far and the cells the last one painted and compared with the canvas, whether the
  // blink timer runs, the keys queued, and the bytes the game's allocations held when the last
  // run ended.
  timing() {
    return {lastKey: keyTiming.lastKey, lastPaint: paintTiming.lastPaint,
      paints: paintTiming.paints, cellsPainted: paintTiming.cellsPainted,
      cellsLookedAt: paintTiming.cellsLookedAt, blinkTimer: blinkTimerRuns(),
      queued: feedState().queued, heapInUse: runEnd.heapInUse};
  }
};

window.pocketHooks = hooks;
