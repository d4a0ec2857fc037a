// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of a screen line outside the boxes: text parted from the next by wide blanks.
import {isFill} from './screen_text.js';

const GAP = 3;  // blanks that part two pieces of a line outside the boxes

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
