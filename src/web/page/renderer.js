// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the 80x25 grid on a canvas from the page's own bitmap font, whole device pixels a cell,
// and remembers what it painted: a frame paints only the cells that changed, the cursor in a
// pass of its own, and everything only when the size or the pixel ratio changes. The pixels
// are composed here and handed to the canvas a changed row at a time.
'use strict';

var pocketRenderer = (function (tables, font) {
  var COLUMNS = tables.columns;
  var ROWS = tables.rows;
  var CELLS = ROWS * COLUMNS;
  var P = tables.packing;
  var CGA = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
    0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];
  // As the canvas's pixels hold them: red in the lowest byte, opaque.
  var PIXEL = new Uint32Array(new Uint8Array([1, 0, 0, 0]).buffer)[0] === 1 ?
    CGA.map(function (c) { return (0xff000000 | (c & 255) << 16 | (c & 0xff00) | c >> 16) >>> 0; }) :
    CGA.map(function (c) { return (c << 8 | 255) >>> 0; });
  var GLYPH_WIDTH = 9;  // the font's 8 columns and the PC's gap, or its line's ninth column
  // The browser's own decoder where it has one: a decoder in script costs a millisecond at load.
  var bits = Uint8Array.fromBase64 ? Uint8Array.fromBase64(font.bits) :
    Uint8Array.from(atob(font.bits), function (c) { return c.charCodeAt(0); });

  var cell = {w: 0, h: 0};
  var ratio = 0;
  var inks = null;    // by glyph: where its ink is at the cell's size, as offsets in the grid
  var blank = false;  // whether the canvas shows nothing yet (new, or just sized)
  var columns = null;   // the font's columns each of the cell's shows
  var fontRows = null;  // the font's rows [first, last) each of the cell's shows
  var inkedColumns = null;  // by a glyph row's bits: the cell's columns they ink
  var image = null;   // the whole grid's pixels
  var pixels = null;  // the same, a pixel a number
  // What the canvas shows: the cells as painted, the blink phase, the cursor.
  var shown = {glyphs: new Uint8Array(CELLS), colours: new Uint8Array(CELLS), blinkHidden: false,
    cursor: null};

  // The font's pixels [first, last) that one of `size` pixels across `count` shows: the
  // nearest when the cell is larger, all it covers when smaller, so that no line is lost.
  function span(at, size, count) {
    var first = Math.floor(at * count / size);
    var last = size < count ? Math.ceil((at + 1) * count / size) : first + 1;
    return [first, Math.max(first + 1, last)];
  }

  // The glyph's row as nine bits, its first column highest. Codes 192 to 223 repeat their
  // eighth column in the ninth, as on the PC, so that lines run on into the next cell.
  function rowBits(code, row) {
    var bits8 = bits[code * font.height + row];
    return bits8 << 1 | (code >= 192 && code <= 223 ? bits8 & 1 : 0);
  }

  // Each pixel of the font a whole number of the cell's pixels: at 9x16 times a whole number
  // the same number each, between them some one more than others. Worked out for a glyph the
  // first time it is shown at this size: its inked pixels as offsets from the cell's first.
  function glyphInk(code) {
    if (!inks[code]) {
      var offsets = [];
      for (var y = 0; y < cell.h; y++) {
        var ink = 0;
        for (var row = fontRows[y][0]; row < fontRows[y][1]; row++) ink |= rowBits(code, row);
        if (!ink) continue;
        var across = inkColumns(ink);
        for (var k = 0; k < across.length; k++) offsets.push(y * image.width + across[k]);
      }
      inks[code] = offsets;
    }
    return inks[code];
  }

  // The cell's columns that a glyph row's nine bits ink, worked out once a row value and size.
  function inkColumns(ink) {
    if (!inkedColumns[ink]) {
      inkedColumns[ink] = [];
      for (var x = 0; x < cell.w; x++) if (ink & columns[x]) inkedColumns[ink].push(x);
    }
    return inkedColumns[ink];
  }

  // The font's columns each of the cell's columns shows, as bits like rowBits.
  function cellColumns() {
    var all = [];
    for (var x = 0; x < cell.w; x++) {
      var across = span(x, cell.w, GLYPH_WIDTH);
      all.push(((1 << (across[1] - across[0])) - 1) << (GLYPH_WIDTH - across[1]));
    }
    return all;
  }

  // Whole device pixels a cell, 9 by 16 as on the PC, as large as the space allows.
  function cellSize(width, height) {
    var w = Math.max(1, Math.floor(Math.min(width / COLUMNS, (height / ROWS) * 9 / 16)));
    var h = Math.max(1, Math.min(Math.floor(w * 16 / 9), Math.floor(height / ROWS)));
    return {w: w, h: h};
  }

  // Sizes the canvas for the space; true when every cell must be painted again.
  function fit(canvas, context, space) {
    var now = window.devicePixelRatio || 1;
    var size = cellSize(Math.floor(space.width * now), Math.floor(space.height * now));
    var width = size.w * COLUMNS;
    var height = size.h * ROWS;
    // Below one pixel a cell the grid can only be shrunk, which beats cropping it.
    var shrink = Math.min(1, space.width * now / width, space.height * now / height);
    var style = {width: width * shrink / now + 'px', height: height * shrink / now + 'px'};
    if (canvas.style.width !== style.width) canvas.style.width = style.width;
    if (canvas.style.height !== style.height) canvas.style.height = style.height;
    var changed = canvas.width !== width || canvas.height !== height || now !== ratio ||
      size.w !== cell.w || size.h !== cell.h || shown.cursor === null;
    blank = shown.cursor === null;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;  // which clears it
      canvas.height = height;
      blank = true;
    }
    if (size.w !== cell.w || size.h !== cell.h || !image) {
      cell = size;
      columns = cellColumns();
      inkedColumns = [];
      fontRows = [];
      for (var y = 0; y < cell.h; y++) fontRows.push(span(y, cell.h, font.height));
      image = context.createImageData(width, height);
      pixels = new Uint32Array(image.data.buffer);
      inks = [];
    }
    ratio = now;
    return changed;
  }

  function cellStart(i) {
    return Math.floor(i / COLUMNS) * cell.h * image.width + (i % COLUMNS) * cell.w;
  }

  // Cells [first, first + count) of one row that show only their background.
  function paintBlank(first, count, background) {
    var stride = image.width;
    var at = cellStart(first);
    for (var y = 0; y < cell.h; y++, at += stride) pixels.fill(background, at, at + count * cell.w);
  }

  // The background first unless the cell already shows it, then the glyph's ink.
  function paintGlyph(i, offsets, foreground, background, backgroundShown) {
    var at = cellStart(i);
    if (!backgroundShown) paintBlank(i, 1, background);
    for (var k = 0; k < offsets.length; k++) pixels[at + offsets[k]] = foreground;
  }

  // Overwrite shows a line under the character, insert the lower half of the cell.
  function paintCursor(frame, i) {
    var tall = frame.cursor.shape === 'insert' ? Math.floor(cell.h / 2) :
      Math.max(1, Math.round(cell.h / 8));
    var colour = PIXEL[frame.colours[i] & P.foregroundMask];
    var stride = image.width;
    var at = cellStart(i) + (cell.h - tall) * stride;
    for (var y = 0; y < tall; y++, at += stride) pixels.fill(colour, at, at + cell.w);
  }

  function cursorAt(cursor) {
    var at = (cursor.row - 1) * COLUMNS + (cursor.column - 1);
    return cursor.shape === 'hidden' || at < 0 || at >= CELLS ? -1 : at;
  }

  // frame: {glyphs: code page 437 codes, colours: packed, cursor: {row, column, shape}}.
  // Gives the number of cells painted.
  function paint(canvas, frame, blinkHidden, space) {
    var context = canvas.getContext('2d', {alpha: false});
    var all = fit(canvas, context, space);
    var blinkChanged = blinkHidden !== shown.blinkHidden;
    var left = shown.cursor === null ? -1 : cursorAt(shown.cursor);
    var at = cursorAt(frame.cursor);
    var cursorMoved = all || left !== at || shown.cursor.shape !== frame.cursor.shape;
    var painted = 0;
    // Each row's changed columns [first, last] that show anything, to hand to the canvas.
    var first = new Int32Array(ROWS).fill(COLUMNS);
    var last = new Int32Array(ROWS).fill(-1);
    function mark(i) {
      var row = Math.floor(i / COLUMNS);
      first[row] = Math.min(first[row], i % COLUMNS);
      last[row] = Math.max(last[row], i % COLUMNS);
    }
    // A new picture starts black. On a canvas that shows nothing yet its black cells need
    // neither painting nor handing over, and a row is made black only once something is drawn
    // in it; on one that shows an old picture the whole grid is made black and handed over.
    var black = PIXEL[0];
    var fresh = all && blank;
    var rowReady = new Uint8Array(ROWS);
    if (all && !blank) pixels.fill(black);
    function ready(i) {
      var row = Math.floor(i / COLUMNS);
      if (fresh && !rowReady[row]) {
        pixels.fill(black, row * cell.h * image.width, (row + 1) * cell.h * image.width);
        rowReady[row] = 1;
      }
      mark(i);
    }
    // Neighbours in a row that show only the same background are filled as one.
    var run = {first: 0, count: 0, background: 0};
    function flushBlank() {
      if (run.count) paintBlank(run.first, run.count, run.background);
      run.count = 0;
    }
    for (var i = 0; i < CELLS; i++) {
      var glyph = frame.glyphs[i];
      var colours = frame.colours[i];
      if (!(all || glyph !== shown.glyphs[i] || colours !== shown.colours[i] ||
          (blinkChanged && (colours & P.blinkBit)) || (cursorMoved && (i === left || i === at)))) {
        continue;
      }
      var background = PIXEL[(colours >> P.backgroundShift) & P.backgroundMask];
      var offsets = (colours & P.blinkBit) && blinkHidden ? null : glyphInk(glyph);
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
    shown.cursor = {row: frame.cursor.row, column: frame.cursor.column, shape: frame.cursor.shape};
    if (all && !blank) {
      context.putImageData(image, 0, 0);
      return painted;
    }
    for (var row = 0; row < ROWS; row++) {
      if (last[row] < 0) continue;
      context.putImageData(image, 0, 0, first[row] * cell.w, row * cell.h,
        (last[row] - first[row] + 1) * cell.w, cell.h);
    }
    return painted;
  }

  return {paint: paint, rows: ROWS, columns: COLUMNS};
})(pocketTables, pocketFont);
