// SPDX-License-Identifier: GPL-3.0-or-later
// The page's bitmap font at the cell's size: which pixels of a cell each glyph inks, whole
// device pixels for each pixel of the font, worked out once a glyph and size.
import {font} from './font.js';

const GLYPH_WIDTH = 9;  // the font's 8 columns and the PC's gap, or its line's ninth column
// The browser's own decoder where it has one: a decoder in script costs a millisecond at load.
const bits = Uint8Array.fromBase64 ? Uint8Array.fromBase64(font.bits) :
  Uint8Array.from(atob(font.bits), (c) => c.charCodeAt(0));

let cell = {w: 0, h: 0};
let stride = 0;  // the grid's width in pixels
/** @type {number[][]} by glyph: where its ink is at the cell's size, as offsets in the grid */
let inks = [];
/** @type {number[]} the font's columns each of the cell's shows */
let columns = [];
/** @type {number[][]} the font's rows [first, last) each of the cell's shows */
let fontRows = [];
/** @type {number[][]} by a glyph row's bits: the cell's columns they ink */
let inkedColumns = [];

/**
 * A new cell size, or a new grid width: what was worked out for the old is dropped.
 * @param {{w: number, h: number}} size  device pixels
 * @param {number} gridWidth  device pixels
 */
export function sizeGlyphs(size, gridWidth) {
  cell = size;
  stride = gridWidth;
  columns = cellColumns();
  inkedColumns = [];
  fontRows = [];
  for (let y = 0; y < cell.h; y++) fontRows.push(span(y, cell.h, font.height));
  inks = [];
}

// The font's pixels [first, last) that one of `size` pixels across `count` shows: the
// nearest when the cell is larger, all it covers when smaller, so that no line is lost.
/**
 * @param {number} at
 * @param {number} size
 * @param {number} count
 * @returns {[number, number]}
 */
function span(at, size, count) {
  let first = Math.floor(at * count / size);
  let last = size < count ? Math.ceil((at + 1) * count / size) : first + 1;
  return [first, Math.max(first + 1, last)];
}

// The glyph's row as nine bits, its first column highest. Codes 192 to 223 repeat their
// eighth column in the ninth, as on the PC, so that lines run on into the next cell.
/**
 * @param {number} code
 * @param {number} row
 */
function rowBits(code, row) {
  let bits8 = bits[code * font.height + row];
  return bits8 << 1 | (code >= 192 && code <= 223 ? bits8 & 1 : 0);
}

// Each pixel of the font a whole number of the cell's pixels: at 9x16 times a whole number
// the same number each, between them some one more than others. Worked out for a glyph the
// first time it is shown at this size: its inked pixels as offsets from the cell's first.
/** @param {number} code */
export function glyphInk(code) {
  if (!inks[code]) {
    let offsets = [];
    for (let y = 0; y < cell.h; y++) {
      let ink = 0;
      for (let row = fontRows[y][0]; row < fontRows[y][1]; row++) ink |= rowBits(code, row);
      if (!ink) continue;
      let across = inkColumns(ink);
      for (let k = 0; k < across.length; k++) offsets.push(y * stride + across[k]);
    }
    inks[code] = offsets;
  }
  return inks[code];
}

// The cell's columns that a glyph row's nine bits ink, worked out once a row value and size.
/** @param {number} ink */
function inkColumns(ink) {
  if (!inkedColumns[ink]) {
    inkedColumns[ink] = [];
    for (let x = 0; x < cell.w; x++) if (ink & columns[x]) inkedColumns[ink].push(x);
  }
  return inkedColumns[ink];
}

// The font's columns each of the cell's columns shows, as bits like rowBits.
function cellColumns() {
  let all = [];
  for (let x = 0; x < cell.w; x++) {
    let across = span(x, cell.w, GLYPH_WIDTH);
    all.push(((1 << (across[1] - across[0])) - 1) << (GLYPH_WIDTH - across[1]));
  }
  return all;
}
