// SPDX-License-Identifier: GPL-3.0-or-later
// Where the touch keys go beside the grid: below it held upright, beside it held sideways, as
// large as the window allows without taking from the grid what it needs; arithmetic alone.
const GRID_COLUMNS = 80;
const GRID_ROWS = 25;
const CELL_RATIO = 16 / 9;  // a cell's height to its width
export const SMALLEST_KEY = 44;  // CSS px: the least a finger is sure to hit
const FULL_KEY = 64;  // as large as keys grow at the grid's cost
const LARGEST_KEY = 88;  // as large as they grow where the grid loses nothing by it
export const GAP = 4;  // between keys and round them
export const NARROWEST_CELL = 8;  // CSS px a cell wide, where the window allows it at all

/** @typedef {{room: number, rows?: number}} Item  a key's room in keys (0: a whole row) */

// Cell width in CSS px of a grid fitted to a space.
/**
 * @param {number} width
 * @param {number} height
 */
export function cellWidth(width, height) {
  return Math.max(0, Math.min(width / GRID_COLUMNS, height / GRID_ROWS / CELL_RATIO));
}

// The rows that items take in rows of `slots` keys' room, placed as the panel's grid places
// them: each item takes its `room` in keys (0 for a whole row) and `rows` rows (1 unless
// said), at the first place after the item before it where it fits, a row lower when none is
// left in this one; so a control may stand beside a pad taller than itself.
/**
 * @param {Item[]} items
 * @param {number} slots
 */
export function rowsFor(items, slots) {
  /** @type {boolean[][]} by row, the columns taken */
  const taken = [];
  /**
   * @param {number} row
   * @param {number} column
   * @param {number} room
   * @param {number} rows
   */
  function free(row, column, room, rows) {
    for (let r = row; r < row + rows; r++) {
      for (let c = column; c < column + room; c++) if (taken[r] && taken[r][c]) return false;
    }
    return true;
  }
  let row = 0;
  let column = 0;
  let height = 0;
  items.forEach(function (item) {
    const room = item.room ? Math.min(item.room, slots) : slots;
    const rows = item.rows || 1;
    while (column + room > slots || !free(row, column, room, rows)) {
      column++;
      if (column + room > slots) {
        row++;
        column = 0;
      }
    }
    for (let r = row; r < row + rows; r++) {
      taken[r] = taken[r] || [];
      for (let c = column; c < column + room; c++) taken[r][c] = true;
    }
    column += room;
    height = Math.max(height, row + rows);
  });
  return height;
}

// The widest item of all, in keys: a panel beside the grid is never narrower.
/** @param {Item[][]} sets */
function widest(sets) {
  return sets.reduce(function (most, items) {
    return items.reduce(function (wide, item) { return Math.max(wide, item.room || 1); }, most);
  }, 1);
}

/**
 * @param {Item[][]} sets
 * @param {number} slots
 */
function mostRows(sets, slots) {
  return sets.reduce(function (most, items) { return Math.max(most, rowsFor(items, slots)); },
    0);
}

// The thinnest panel along a side that holds every set of items with keys of side `key`:
// below the grid its rows are as long as the window is wide; beside it, as few keys across
// as let the rows fit the window's height. It never takes more than half the window, and
// scrolls where that is too little.
/**
 * @param {Item[][]} sets
 * @param {number} key
 * @param {string} side
 * @param {number} width
 * @param {number} height
 */
function strip(sets, key, side, width, height) {
  let step = key + GAP;
  let across = side === 'below' ? height : width;
  let most = Math.max(1, Math.floor((across / 2 - GAP) / step));
  if (side === 'below') {
    let slots = Math.max(1, Math.floor((width - GAP) / step));
    let rows = mostRows(sets, slots);
    return {thickness: Math.min(most, rows) * step + GAP, slots: slots, whole: rows <= most};
  }
  let columns = Math.min(most, widest(sets));
  while (columns < most && mostRows(sets, columns) * step + GAP > height) columns++;
  return {thickness: columns * step + GAP, slots: columns,
    whole: mostRows(sets, columns) * step + GAP <= height};
}

// window: {width, height} in CSS px; sets: every set of items the panel may show, each an
// array of {room, rows} as rowsFor takes them. Answers the side ('below' or 'beside'), the
// key's side and the gap, the keys' room in a row, the panel's box and the box left to the
// grid, and the cell width the grid then gets.
/**
 * @param {{width: number, height: number}} window
 * @param {Item[][]} sets
 */
export function fit(window, sets) {
  let width = window.width;
  let height = window.height;
  let side = height >= width ? 'below' : 'beside';
  /** @param {number} key */
  function tryKey(key) {
    let panel = strip(sets, key, side, width, height);
    let grid = side === 'below' ? {width: width, height: height - panel.thickness} :
      {width: width - panel.thickness, height: height};
    return {key: key, panel: panel, grid: grid, cell: cellWidth(grid.width, grid.height)};
  }
  // Without the panel's smallest keys the grid cannot grow beyond this.
  let best = tryKey(SMALLEST_KEY);
  let enough = Math.min(NARROWEST_CELL, best.cell);
  // The largest keys that all fit and still leave the grid that much; then larger yet, where
  // the grid keeps all it had.
  /**
   * @param {number} from
   * @param {number} to
   * @param {number} least
   */
  function largest(from, to, least) {
    for (let key = from; key > to; key--) {
      let tried = tryKey(key);
      if (tried.panel.whole && tried.cell >= least) return tried;
    }
    return null;
  }
  best = largest(FULL_KEY, SMALLEST_KEY, enough) || best;
  best = largest(LARGEST_KEY, best.key, best.cell) || best;
  let thickness = best.panel.thickness;
  return {
    side: side,
    key: best.key,
    gap: GAP,
    slots: best.panel.slots,
    panel: side === 'below' ?
      {left: 0, top: height - thickness, width: width, height: thickness} :
      {left: width - thickness, top: 0, width: thickness, height: height},
    grid: {left: 0, top: 0, width: best.grid.width, height: best.grid.height},
    cell: best.cell
  };
}

