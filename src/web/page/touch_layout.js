// SPDX-License-Identifier: GPL-3.0-or-later
// Where the touch keys go beside the grid: below it held upright, beside it held sideways, as
// large as the window allows without taking from the grid what it needs; arithmetic alone.
'use strict';

var pocketTouchLayout = (function () {
  var GRID_COLUMNS = 80;
  var GRID_ROWS = 25;
  var CELL_RATIO = 16 / 9;  // a cell's height to its width
  var SMALLEST_KEY = 44;    // CSS px: the least a finger is sure to hit
  var FULL_KEY = 64;      // as large as keys grow at the grid's cost
  var LARGEST_KEY = 88;   // as large as they grow where the grid loses nothing by it
  var GAP = 5;              // between keys and round them
  var NARROWEST_CELL = 8;   // CSS px a cell wide, where the window allows it at all

  // Cell width in CSS px of a grid fitted to a space.
  function cellWidth(width, height) {
    return Math.max(0, Math.min(width / GRID_COLUMNS, height / GRID_ROWS / CELL_RATIO));
  }

  // The rows that items take in rows of `slots` keys' room, placed as the panel's grid
  // places them: each item takes its `room` in keys (0 for a whole row) and `rows` rows (1
  // unless said), at the first place after the item before it where it fits, a row lower
  // when none is left in this one; so a control may stand beside a pad taller than itself.
  function rowsFor(items, slots) {
    var taken = [];  // by row, the columns taken
    function free(row, column, room, rows) {
      for (var r = row; r < row + rows; r++) {
        for (var c = column; c < column + room; c++) if (taken[r] && taken[r][c]) return false;
      }
      return true;
    }
    var row = 0;
    var column = 0;
    var height = 0;
    items.forEach(function (item) {
      var room = item.room ? Math.min(item.room, slots) : slots;
      var rows = item.rows || 1;
      while (column + room > slots || !free(row, column, room, rows)) {
        column++;
        if (column + room > slots) {
          row++;
          column = 0;
        }
      }
      for (var r = row; r < row + rows; r++) {
        taken[r] = taken[r] || [];
        for (var c = column; c < column + room; c++) taken[r][c] = true;
      }
      column += room;
      height = Math.max(height, row + rows);
    });
    return height;
  }

  // The widest item of all, in keys: a panel beside the grid is never narrower.
  function widest(sets) {
    return sets.reduce(function (most, items) {
      return items.reduce(function (wide, item) { return Math.max(wide, item.room || 1); }, most);
    }, 1);
  }

  function mostRows(sets, slots) {
    return sets.reduce(function (most, items) { return Math.max(most, rowsFor(items, slots)); },
      0);
  }

  // The thinnest panel along a side that holds every set of items with keys of side `key`:
  // below the grid its rows are as long as the window is wide; beside it, as few keys across
  // as let the rows fit the window's height. It never takes more than half the window, and
  // scrolls where that is too little.
  function strip(sets, key, side, width, height) {
    var step = key + GAP;
    var across = side === 'below' ? height : width;
    var most = Math.max(1, Math.floor((across / 2 - GAP) / step));
    if (side === 'below') {
      var slots = Math.max(1, Math.floor((width - GAP) / step));
      var rows = mostRows(sets, slots);
      return {thickness: Math.min(most, rows) * step + GAP, slots: slots, whole: rows <= most};
    }
    var columns = Math.min(most, widest(sets));
    while (columns < most && mostRows(sets, columns) * step + GAP > height) columns++;
    return {thickness: columns * step + GAP, slots: columns,
      whole: mostRows(sets, columns) * step + GAP <= height};
  }

  // window: {width, height} in CSS px; sets: every set of items the panel may show, each an
  // array of {room, rows} as rowsFor takes them. Answers the side ('below' or 'beside'), the
  // key's side and the gap, the keys' room in a row, the panel's box and the box left to the
  // grid, and the cell width the grid then gets.
  function fit(window, sets) {
    var width = window.width;
    var height = window.height;
    var side = height >= width ? 'below' : 'beside';
    function tryKey(key) {
      var panel = strip(sets, key, side, width, height);
      var grid = side === 'below' ? {width: width, height: height - panel.thickness} :
        {width: width - panel.thickness, height: height};
      return {key: key, panel: panel, grid: grid, cell: cellWidth(grid.width, grid.height)};
    }
    // Without the panel's smallest keys the grid cannot grow beyond this.
    var best = tryKey(SMALLEST_KEY);
    var enough = Math.min(NARROWEST_CELL, best.cell);
    // The largest keys that all fit and still leave the grid that much; then larger yet, where
    // the grid keeps all it had.
    function largest(from, to, least) {
      for (var key = from; key > to; key--) {
        var tried = tryKey(key);
        if (tried.panel.whole && tried.cell >= least) return tried;
      }
      return null;
    }
    best = largest(FULL_KEY, SMALLEST_KEY, enough) || best;
    best = largest(LARGEST_KEY, best.key, best.cell) || best;
    var thickness = best.panel.thickness;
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

  return {fit: fit, rowsFor: rowsFor, cellWidth: cellWidth, smallestKey: SMALLEST_KEY, gap: GAP,
    narrowestCell: NARROWEST_CELL};
})();

if (typeof module !== 'undefined') module.exports = pocketTouchLayout;
