// SPDX-License-Identifier: GPL-3.0-or-later
// What a settled update says: the text the game changed since the rows last spoken, in
// reading order, without the board's ring, each part once.
import {cellsOf, isBoxLine, isFill, spoken} from './screen_text.js';

/**
 * @typedef {{row: number, column: number, text: string}} SpokenItem  1-based
 * @typedef {{walled: boolean, from: number, to: number, rows: number[]}} Box
 */

const GAP = 3;  // blanks that part two pieces of a line outside the boxes

// The runs of a row between box lines (0-based columns), and whether a box line stands on
// both sides of a run, as inside a box.
/** @param {string[]} cells */
function runsOf(cells) {
  let runs = [];
  let from = -1;
  for (let c = 0; c <= cells.length; c++) {
    let wall = c === cells.length || isBoxLine(cells[c]);
    if (!wall && from < 0) from = c;
    if (wall && from >= 0) {
      runs.push({from: from, to: c - 1, walled: from > 0 && c < cells.length});
      from = -1;
    }
  }
  return runs;
}

// Runs inside a box on rows one under another, with the same columns, are one box, read
// together; outside the boxes each run stands alone. In reading order, by their first rows.
/** @param {string[][]} grid */
function boxesOf(grid) {
  /** @type {Box[]} */
  const boxes = [];
  /** @type {Record<string, Box>} the boxes that reach the row above, by their columns */
  let open = {};
  grid.forEach(function (cells, row) {
    /** @type {Record<string, Box>} */
    const reaching = {};
    runsOf(cells).forEach(function (run) {
      let key = run.from + ':' + run.to;
      let box = run.walled ? open[key] : undefined;
      if (!box) {
        box = {walled: run.walled, from: run.from, to: run.to, rows: []};
        boxes.push(box);
      }
      box.rows.push(row);
      if (run.walled) reaching[key] = box;
    });
    open = reaching;
  });
  return boxes;
}

// The pieces of a run parted by GAP blanks or more: [from, to] of each, where `to` reaches
// the next piece, so that text taken off a piece's end is still seen as its change.
/**
 * @param {string[]} cells
 * @param {number} from
 * @param {number} to
 */
export function piecesOf(cells, from, to) {
  let starts = [];
  let blanks = GAP;
  for (let c = from; c <= to; c++) {
    if (isFill(cells[c])) {
      blanks++;
    } else {
      if (blanks >= GAP) starts.push(c);
      blanks = 0;
    }
  }
  return starts.map(function (start, i) {
    return {from: start, to: i + 1 < starts.length ? starts[i + 1] - 1 : to};
  });
}

// What a changed line says: only the word typed or taken back when the line only grew or
// shrank at its end, as a field does while a player types; else all of it.
/**
 * @param {string} before
 * @param {string} now
 */
export function changedPart(before, now) {
  if (now === before) return '';
  if (before !== '' && now.startsWith(before)) {
    return now.slice(now.lastIndexOf(' ', before.length) + 1);
  }
  if (now !== '' && before.startsWith(now) && before[now.length] !== ' ') {
    return now.slice(now.lastIndexOf(' ') + 1);
  }
  return now;
}

// before: the rows last spoken (null when none were); now: the rows shown. Options:
// squareWidth, the width inside a square of the board's ring, whose tokens are not said.
// Gives [{row, column, text}], 1-based, in reading order.
/**
 * @param {string[] | null} before
 * @param {string[]} now
 * @param {{squareWidth?: number}} [options]
 * @returns {SpokenItem[]}
 */
export function spokenUpdate(before, now, options) {
  let squareWidth = options && options.squareWidth;
  let shown = now.map(cellsOf);
  let spokenBefore = before ? before.map(cellsOf) : shown.map(function (cells) {
    return cells.map(function () { return ' '; });
  });
  /** @type {SpokenItem[]} */
  const items = [];

  /**
   * @param {number} row
   * @param {number} from
   * @param {number} to
   */
  function changed(row, from, to) {
    for (let c = from; c <= to; c++) {
      if (shown[row][c] !== spokenBefore[row][c]) return true;
    }
    return false;
  }

  /**
   * @param {number} row
   * @param {number} from
   * @param {number} to
   * @param {boolean} whole
   */
  function say(row, from, to, whole) {
    let said = spoken(shown[row].slice(from, to + 1));
    let part = whole ? said : changedPart(spoken(spokenBefore[row].slice(from, to + 1)),
      said);
    if (part) items.push({row: row + 1, column: from + 1, text: part});
  }

  boxesOf(shown).forEach(function (box) {
    if (box.walled && box.rows.length === 1 && box.to - box.from + 1 === squareWidth) return;
    if (!box.walled) {
      let row = box.rows[0];
      piecesOf(shown[row], box.from, box.to).forEach(function (piece) {
        if (changed(row, piece.from, piece.to)) say(row, piece.from, piece.to, false);
      });
      return;
    }
    // A box says all it holds from its first changed line on: a new message is heard whole,
    // a field typed into on its last lines only as it changes. Where the change only wiped
    // lines, the same message was shown again, shorter: all of it is said.
    let first = box.rows.findIndex(function (row) { return changed(row, box.from, box.to); });
    if (first < 0) return;
    let said = items.length;
    box.rows.slice(first).forEach(function (row, i) { say(row, box.from, box.to, i > 0); });
    if (items.length > said) return;
    box.rows.forEach(function (row) { say(row, box.from, box.to, true); });
  });
  return items;
}

