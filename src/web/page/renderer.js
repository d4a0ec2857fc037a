// Draws the 80x25 grid on a canvas from the page's own bitmap font, whole device pixels a cell,
// and remembers what it painted: a frame paints only the cells that changed, the cursor in a
// pass of its own, and everything only when the size or the pixel ratio changes.
'use strict';

var pocketRenderer = (function (tables, font) {
  var COLUMNS = tables.columns;
  var ROWS = tables.rows;
  var CELLS = ROWS * COLUMNS;
  var P = tables.packing;
  var CGA = ['#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500',
    '#aaaaaa', '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55',
    '#ffffff'];
  var GLYPH_WIDTH = 9;  // the font's 8 columns and the PC's gap, or its line's ninth column
  var bits = Uint8Array.from(atob(font.bits), function (c) { return c.charCodeAt(0); });

  var blank = [];
  for (var code = 0; code < 256; code++) {
    blank[code] = bits.subarray(code * font.height, (code + 1) * font.height)
      .every(function (row) { return row === 0; });
  }

  var cell = {w: 0, h: 0};
  var ratio = 0;
  var atlases = [];  // by foreground colour, and the mask: every glyph in a row, at the cell's size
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

  // Every glyph in a row at the cell's size, opaque where it has ink. Each pixel of the font
  // is a whole number of the cell's pixels: at 9x16 times a whole number the same number
  // each, between them some one more than others.
  function mask() {
    var canvas = document.createElement('canvas');
    canvas.width = cell.w * 256;
    canvas.height = cell.h;
    var context = canvas.getContext('2d');
    var image = context.createImageData(canvas.width, canvas.height);
    var columns = [];  // the font's columns each of the cell's shows, as bits like rowBits
    for (var x = 0; x < cell.w; x++) {
      var across = span(x, cell.w, GLYPH_WIDTH);
      columns.push(((1 << (across[1] - across[0])) - 1) << (GLYPH_WIDTH - across[1]));
    }
    for (var code = 0; code < 256; code++) {
      if (blank[code]) continue;
      for (var y = 0; y < cell.h; y++) {
        var rows = span(y, cell.h, font.height);
        var ink = 0;
        for (var row = rows[0]; row < rows[1]; row++) ink |= rowBits(code, row);
        for (x = 0; x < cell.w; x++) {
          if (ink & columns[x]) image.data[4 * (y * canvas.width + code * cell.w + x) + 3] = 255;
        }
      }
    }
    context.putImageData(image, 0, 0);
    return canvas;
  }

  // The glyphs in one colour: the mask, painted over in the colour where it has ink.
  function atlas(colour) {
    if (atlases[colour]) return atlases[colour];
    if (!atlases.mask) atlases.mask = mask();
    var canvas = document.createElement('canvas');
    canvas.width = atlases.mask.width;
    canvas.height = atlases.mask.height;
    var context = canvas.getContext('2d');
    context.drawImage(atlases.mask, 0, 0);
    context.globalCompositeOperation = 'source-in';
    context.fillStyle = CGA[colour];
    context.fillRect(0, 0, canvas.width, canvas.height);
    atlases[colour] = canvas;
    return canvas;
  }

  // Whole device pixels a cell, 9 by 16 as on the PC, as large as the space allows.
  function cellSize(width, height) {
    var w = Math.max(1, Math.floor(Math.min(width / COLUMNS, (height / ROWS) * 9 / 16)));
    var h = Math.max(1, Math.min(Math.floor(w * 16 / 9), Math.floor(height / ROWS)));
    return {w: w, h: h};
  }

  // Sizes the canvas for the space; true when every cell must be painted again.
  function fit(canvas, space) {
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
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    if (size.w !== cell.w || size.h !== cell.h) atlases = [];
    cell = size;
    ratio = now;
    return changed;
  }

  // On a cleared canvas a black cell needs no background of its own.
  function paintCell(context, frame, i, blinkHidden, cleared) {
    var glyph = frame.glyphs[i];
    var colours = frame.colours[i];
    var x = (i % COLUMNS) * cell.w;
    var y = Math.floor(i / COLUMNS) * cell.h;
    var background = (colours >> P.backgroundShift) & P.backgroundMask;
    if (background || !cleared) {
      context.fillStyle = CGA[background];
      context.fillRect(x, y, cell.w, cell.h);
    }
    if (!blank[glyph] && !((colours & P.blinkBit) && blinkHidden)) {
      context.drawImage(atlas(colours & P.foregroundMask), glyph * cell.w, 0, cell.w, cell.h,
        x, y, cell.w, cell.h);
    }
    shown.glyphs[i] = glyph;
    shown.colours[i] = colours;
  }

  function cursorAt(cursor) {
    return cursor.shape === 'hidden' ? -1 : (cursor.row - 1) * COLUMNS + (cursor.column - 1);
  }

  // frame: {glyphs: code page 437 codes, colours: packed, cursor: {row, column, shape}}.
  // Gives the number of cells painted.
  function paint(canvas, frame, blinkHidden, space) {
    var all = fit(canvas, space);
    var context = canvas.getContext('2d', {alpha: false});
    var blinkChanged = blinkHidden !== shown.blinkHidden;
    var left = shown.cursor === null ? -1 : cursorAt(shown.cursor);
    var at = cursorAt(frame.cursor);
    var cursorMoved = all || left !== at || shown.cursor.shape !== frame.cursor.shape;
    var painted = 0;
    if (all) {
      context.fillStyle = CGA[0];
      context.fillRect(0, 0, canvas.width, canvas.height);
    }
    for (var i = 0; i < CELLS; i++) {
      var colours = frame.colours[i];
      if (all || frame.glyphs[i] !== shown.glyphs[i] || colours !== shown.colours[i] ||
          (blinkChanged && (colours & P.blinkBit)) || (cursorMoved && (i === left || i === at))) {
        paintCell(context, frame, i, blinkHidden, all);
        painted++;
        if (i === at) cursorMoved = true;
      }
    }
    shown.blinkHidden = blinkHidden;
    shown.cursor = {row: frame.cursor.row, column: frame.cursor.column, shape: frame.cursor.shape};
    if (at >= 0 && cursorMoved && at < CELLS) {
      context.fillStyle = CGA[frame.colours[at] & P.foregroundMask];
      // Overwrite shows a line under the character, insert the lower half of the cell.
      var tall = frame.cursor.shape === 'insert' ? Math.floor(cell.h / 2) :
        Math.max(1, Math.round(cell.h / 8));
      context.fillRect((frame.cursor.column - 1) * cell.w, frame.cursor.row * cell.h - tall,
        cell.w, tall);
    }
    return painted;
  }

  return {paint: paint, rows: ROWS, columns: COLUMNS};
})(pocketTables, pocketFont);
