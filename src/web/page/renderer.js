// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the 80x25 grid on a canvas from the page's own bitmap font, whole device pixels a cell,
// and remembers what it painted: a frame paints only the cells that changed, the cursor in a
// pass of its own, and everything only when the size or the pixel ratio changes. The pixels
// are composed here and handed to the canvas a changed row at a time.
import {glyphInk, sizeGlyphs} from './glyph_ink.js';
import {tables} from './tables.js';

/**
 * @typedef {import('./frame.js').Frame} Frame
 * @typedef {import('./frame.js').Cursor} Cursor
 * @typedef {{width: number, height: number}} Space  CSS px
 */

const COLUMNS = tables.columns;
const ROWS = tables.rows;
const CELLS = ROWS * COLUMNS;
const P = tables.packing;
const CGA = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];
// As the canvas's pixels hold them: red in the lowest byte, opaque.
const PIXEL = new Uint32Array(new Uint8Array([1, 0, 0, 0]).buffer)[0] === 1 ?
  CGA.map(function (c) { return (0xff000000 | (c & 255) << 16 | (c & 0xff00) | c >> 16) >>> 0; }) :
  CGA.map(function (c) { return (c << 8 | 255) >>> 0; });

let cell = {w: 0, h: 0};
let ratio = 0;
let blank = false;  // whether the canvas shows nothing yet (new, or just sized)
/** @type {ImageData | null} the whole grid's pixels */
let image = null;
let pixels = new Uint32Array(0);  // the same, a pixel a number
let stride = 0;  // the grid's width in pixels
// What the canvas shows: the cells as painted, the blink phase, the cursor.
// `version` is the frame's whose every cell they show.
/**
 * @type {{glyphs: Uint8Array, colours: Uint8Array, blinkHidden: boolean, cursor: Cursor | null,
 *   version: number}}
 */
const shown = {glyphs: new Uint8Array(CELLS), colours: new Uint8Array(CELLS), blinkHidden: false,
  cursor: null, version: -1};
// The cells that blink in the frame of version `blinkVersion`, found when the blink first
// needs them.
let blinkCells = new Int32Array(0);
let blinkVersion = -1;
let lookedAt = 0;  // the cells the last paint compared with what the canvas shows

// Whole device pixels a cell, 9 by 16 as on the PC, as large as the space allows.
/**
 * @param {number} width
 * @param {number} height
 */
function cellSize(width, height) {
  let w = Math.max(1, Math.floor(Math.min(width / COLUMNS, (height / ROWS) * 9 / 16)));
  let h = Math.max(1, Math.min(Math.floor(w * 16 / 9), Math.floor(height / ROWS)));
  return {w: w, h: h};
}

// Sizes the canvas for the space; true when every cell must be painted again.
/**
 * @param {HTMLCanvasElement} canvas
 * @param {CanvasRenderingContext2D} context
 * @param {Space} space
 */
function fit(canvas, context, space) {
  let now = window.devicePixelRatio || 1;
  let size = cellSize(Math.floor(space.width * now), Math.floor(space.height * now));
  let width = size.w * COLUMNS;
  let height = size.h * ROWS;
  // Below one pixel a cell the grid can only be shrunk, which beats cropping it.
  let shrink = Math.min(1, space.width * now / width, space.height * now / height);
  let style = {width: width * shrink / now + 'px', height: height * shrink / now + 'px'};
  if (canvas.style.width !== style.width) canvas.style.width = style.width;
  if (canvas.style.height !== style.height) canvas.style.height = style.height;
  let changed = canvas.width !== width || canvas.height !== height || now !== ratio ||
    size.w !== cell.w || size.h !== cell.h || shown.cursor === null;
  blank = shown.cursor === null;
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;  // which clears it
    canvas.height = height;
    blank = true;
  }
  if (size.w !== cell.w || size.h !== cell.h || !image) {
    cell = size;
    const made = context.createImageData(width, height);
    image = made;
    stride = width;
    pixels = new Uint32Array(made.data.buffer);
    sizeGlyphs(cell, stride);
  }
  ratio = now;
  return changed;
}

/** @param {number} i */
function cellStart(i) {
  return Math.floor(i / COLUMNS) * cell.h * stride + (i % COLUMNS) * cell.w;
}

// Cells [first, first + count) of one row that show only their background.
/**
 * @param {number} first
 * @param {number} count
 * @param {number} background
 */
function paintBlank(first, count, background) {
  let at = cellStart(first);
  for (let y = 0; y < cell.h; y++, at += stride) pixels.fill(background, at, at + count * cell.w);
}

// The background first unless the cell already shows it, then the glyph's ink.
/**
 * @param {number} i
 * @param {number[]} offsets
 * @param {number} foreground
 * @param {number} background
 * @param {boolean} backgroundShown
 */
function paintGlyph(i, offsets, foreground, background, backgroundShown) {
  let at = cellStart(i);
  if (!backgroundShown) paintBlank(i, 1, background);
  for (let k = 0; k < offsets.length; k++) pixels[at + offsets[k]] = foreground;
}

// Overwrite shows a line under the character, insert the lower half of the cell.
/**
 * @param {Frame} frame
 * @param {number} i
 */
function paintCursor(frame, i) {
  let tall = frame.cursor.shape === 'insert' ? Math.floor(cell.h / 2) :
    Math.max(1, Math.round(cell.h / 8));
  let colour = PIXEL[frame.colours[i] & P.foregroundMask];
  let at = cellStart(i) + (cell.h - tall) * stride;
  for (let y = 0; y < tall; y++, at += stride) pixels.fill(colour, at, at + cell.w);
}

/** @param {Frame} frame */
function blinkingCells(frame) {
  if (blinkVersion !== frame.version) {
    const found = [];
    for (let i = 0; i < CELLS && found.length < frame.blinking; i++) {
      if (frame.colours[i] & P.blinkBit) found.push(i);
    }
    blinkCells = Int32Array.from(found);
    blinkVersion = frame.version;
  }
  return blinkCells;
}

// The cells a paint must compare, in order: all of them when the size or a cell changed;
// else only those that blink when the blink changed, and those the cursor leaves and enters.
/**
 * @param {Frame} frame
 * @param {boolean} all
 * @param {boolean} blinkChanged
 * @param {number[]} cursorCells
 * @returns {ArrayLike<number> | null}  null for all of them
 */
function cellsToCompare(frame, all, blinkChanged, cursorCells) {
  if (all || frame.version !== shown.version) return null;
  const blinking = blinkChanged && frame.blinking > 0 ? blinkingCells(frame) : [];
  if (!cursorCells.length) return blinking;
  return Array.from(new Set([...blinking, ...cursorCells])).sort((a, b) => a - b);
}

// The cells the last paint compared with what the canvas showed, for measurements.
export function cellsLookedAt() {
  return lookedAt;
}

/** @param {Cursor} cursor */
function cursorAt(cursor) {
  let at = (cursor.row - 1) * COLUMNS + (cursor.column - 1);
  return cursor.shape === 'hidden' || at < 0 || at >= CELLS ? -1 : at;
}

// frame: {glyphs: code page 437 codes, colours: packed, cursor: {row, column, shape}}.
// Gives the number of cells painted.
/**
 * @param {HTMLCanvasElement} canvas
 * @param {Frame} frame
 * @param {boolean} blinkHidden
 * @param {Space} space
 * @returns {number}
 */
export function paint(canvas, frame, blinkHidden, space) {
  const context = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d', {alpha: false}));
  let all = fit(canvas, context, space);
  let blinkChanged = blinkHidden !== shown.blinkHidden;
  let left = shown.cursor === null ? -1 : cursorAt(shown.cursor);
  let at = cursorAt(frame.cursor);
  let cursorMoved = all || left !== at || shown.cursor === null ||
    shown.cursor.shape !== frame.cursor.shape;
  let painted = 0;
  // Each row's changed columns [first, last] that show anything, to hand to the canvas.
  let first = new Int32Array(ROWS).fill(COLUMNS);
  let last = new Int32Array(ROWS).fill(-1);
  /** @param {number} i */
  function mark(i) {
    let row = Math.floor(i / COLUMNS);
    first[row] = Math.min(first[row], i % COLUMNS);
    last[row] = Math.max(last[row], i % COLUMNS);
  }
  // A new picture starts black. On a canvas that shows nothing yet its black cells need
  // neither painting nor handing over, and a row is made black only once something is drawn
  // in it; on one that shows an old picture the whole grid is made black and handed over.
  let black = PIXEL[0];
  let fresh = all && blank;
  let rowReady = new Uint8Array(ROWS);
  if (all && !blank) pixels.fill(black);
  /** @param {number} i */
  function ready(i) {
    let row = Math.floor(i / COLUMNS);
    if (fresh && !rowReady[row]) {
      pixels.fill(black, row * cell.h * stride, (row + 1) * cell.h * stride);
      rowReady[row] = 1;
    }
    mark(i);
  }
  // Neighbours in a row that show only the same background are filled as one.
  let run = {first: 0, count: 0, background: 0};
  function flushBlank() {
    if (run.count) paintBlank(run.first, run.count, run.background);
    run.count = 0;
  }
  const compared = cellsToCompare(frame, all, blinkChanged,
    cursorMoved ? [left, at].filter((i) => i >= 0) : []);
  lookedAt = compared ? compared.length : CELLS;
  for (let n = 0; n < lookedAt; n++) {
    const i = compared ? compared[n] : n;
    let glyph = frame.glyphs[i];
    let colours = frame.colours[i];
    if (!(all || glyph !== shown.glyphs[i] || colours !== shown.colours[i] ||
        (blinkChanged && (colours & P.blinkBit)) || (cursorMoved && (i === left || i === at)))) {
      continue;
    }
    let background = PIXEL[(colours >> P.backgroundShift) & P.backgroundMask];
    let offsets = (colours & P.blinkBit) && blinkHidden ? null : glyphInk(glyph);
    if (offsets && offsets.length) {
      ready(i);
      paintGlyph(i, offsets, PIXEL[colours & P.foregroundMask], background,
        all && background === black);
    } else if (!all || background !== black) {
      ready(i);
      if (!run.count || run.first + run.count !== i || run.background !== background ||
          i % COLUMNS === 0) {
        flushBlank();
        run.first = i;
        run.background = background;
      }
      run.count++;
    }
    shown.glyphs[i] = glyph;
    shown.colours[i] = colours;
    painted++;
    if (i === at) cursorMoved = true;
  }
  flushBlank();
  if (at >= 0 && cursorMoved) {
    ready(at);
    paintCursor(frame, at);
  }
  shown.blinkHidden = blinkHidden;
  shown.version = frame.version;
  shown.cursor = {row: frame.cursor.row, column: frame.cursor.column, shape: frame.cursor.shape};
  const picture = /** @type {ImageData} */ (image);
  if (all && !blank) {
    context.putImageData(picture, 0, 0);
    return painted;
  }
  for (let row = 0; row < ROWS; row++) {
    if (last[row] < 0) continue;
    context.putImageData(picture, 0, 0, first[row] * cell.w, row * cell.h,
      (last[row] - first[row] + 1) * cell.w, cell.h);
  }
  return painted;
}
