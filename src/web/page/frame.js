// SPDX-License-Identifier: GPL-3.0-or-later
// The frame the game last presented, and its rows and cells as scripts read them.
import {tables} from './tables.js';

const COLUMNS = tables.columns;
const ROWS = tables.rows;
const P = tables.packing;

/**
 * @typedef {{row: number, column: number, shape: string}} Cursor  1-based; shape 'hidden',
 *   'overwrite' or 'insert'
 * @typedef {object} Frame
 * @property {Uint8Array} glyphs  code page 437 codes, a cell each, row by row
 * @property {Uint8Array} colours  packed as in tables.packing
 * @property {Cursor} cursor
 * @property {number} version  counts the frames whose glyphs or colours changed
 * @property {number} blinking  how many cells blink
 */

/** @type {Frame} */
export const frame = {glyphs: new Uint8Array(ROWS * COLUMNS).fill(32),
  colours: new Uint8Array(ROWS * COLUMNS).fill(7),
  cursor: {row: 1, column: 1, shape: 'hidden'}, version: 0, blinking: 0};

/** @type {string[] | null} each code page 437 code's character, made at the first read */
let glyphText = null;

/**
 * The rows' text as the game last presented them, without the cells' colours.
 * @returns {string[]}
 */
export function rows() {
  const text = glyphText || (glyphText = tables.cp437.map((c) => String.fromCodePoint(c)));
  const texts = [];
  for (let row = 0; row < ROWS; row++) {
    let line = '';
    for (let column = 0; column < COLUMNS; column++) {
      line += text[frame.glyphs[row * COLUMNS + column]];
    }
    texts.push(line);
  }
  return texts;
}

/**
 * A row's cells: CGA colours 0 to 15 on 0 to 7, and whether each blinks.
 * @param {number} row  0-based
 */
export function cellsOf(row) {
  const cells = [];
  for (let column = 0; column < COLUMNS; column++) {
    const c = frame.colours[row * COLUMNS + column];
    cells.push({fg: c & P.foregroundMask, bg: (c >> P.backgroundShift) & P.backgroundMask,
      blink: (c & P.blinkBit) !== 0});
  }
  return cells;
}
