// Draws the 80x25 grid on a canvas: whole device pixels a cell, so the picture stays sharp, and
// box lines and blocks drawn as rectangles, so that they join from cell to cell without gaps.
'use strict';

var pocketRenderer = (function () {
  var COLUMNS = 80;
  var ROWS = 25;
  var CGA = ['#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500',
    '#aaaaaa', '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55',
    '#ffffff'];

  // Each box glyph by its arms up, right, down and left: 0 none, 1 single, 2 double.
  var BOX_ARMS = {};
  ('2500:0101 2502:1010 250c:0110 2510:0011 2514:1100 2518:1001 251c:1110 2524:1011 ' +
   '252c:0111 2534:1101 253c:1111 2550:0202 2551:2020 2552:0210 2553:0120 2554:0220 ' +
   '2555:0012 2556:0021 2557:0022 2558:1200 2559:2100 255a:2200 255b:1002 255c:2001 ' +
   '255d:2002 255e:1210 255f:2120 2560:2220 2561:1012 2562:2021 2563:2022 2564:0212 ' +
   '2565:0121 2566:0222 2567:1202 2568:2101 2569:2202 256a:1212 256b:2121 256c:2222')
    .split(' ').forEach(function (entry) {
      var parts = entry.split(':');
      BOX_ARMS[parseInt(parts[0], 16)] = parts[1].split('').map(Number);
    });

  // Blocks as fractions of the cell [left, top, right, bottom], and shades as coverage.
  var BLOCKS = {0x2588: [0, 0, 1, 1], 0x2580: [0, 0, 1, 0.5], 0x2584: [0, 0.5, 1, 1],
    0x258c: [0, 0, 0.5, 1], 0x2590: [0.5, 0, 1, 1]};
  var SHADES = {0x2591: 0.25, 0x2592: 0.5, 0x2593: 0.75};

  // The arms by direction: its axis, which way it runs from the centre, and the two arms
  // across it (the one on the lower-offset side first).
  var DIRECTIONS = [
    {vertical: true, sign: -1, before: 3, after: 1},
    {vertical: false, sign: 1, before: 0, after: 2},
    {vertical: true, sign: 1, before: 3, after: 1},
    {vertical: false, sign: -1, before: 0, after: 2}];

  function boxLines(context, x, y, w, h, arms) {
    var t = Math.max(1, Math.round(w / 8));
    var g = 2 * t;
    var cx = x + Math.floor((w - t) / 2);
    var cy = y + Math.floor((h - t) / 2);
    // Where a line of a double arm stops at the centre: at the near line of a double arm
    // across it on its own side, else the far line of one on the other side (a corner).
    function doubleEnd(direction, ownSide, otherSide) {
      if (ownSide) return ownSide === 2 ? direction.sign * g : 0;
      if (otherSide) return otherSide === 2 ? -direction.sign * g : 0;
      return 0;
    }
    DIRECTIONS.forEach(function (direction, index) {
      var style = arms[index];
      if (!style) return;
      var before = arms[direction.before];
      var after = arms[direction.after];
      var lines;
      if (style === 1) {
        var end = 0;
        if (before === 2 || after === 2) {
          end = (before === 2 && after === 2 ? 1 : -1) * direction.sign * g;
        }
        lines = [[0, end]];
      } else {
        lines = [[-g, doubleEnd(direction, before, after)],
          [g, doubleEnd(direction, after, before)]];
      }
      lines.forEach(function (line) {
        var offset = line[0];
        var end = line[1];
        if (direction.vertical) {
          var top = direction.sign > 0 ? cy + end : y;
          var bottom = direction.sign > 0 ? y + h : cy + end + t;
          context.fillRect(cx + offset, top, t, bottom - top);
        } else {
          var left = direction.sign > 0 ? cx + end : x;
          var right = direction.sign > 0 ? x + w : cx + end + t;
          context.fillRect(left, cy + offset, right - left, t);
        }
      });
    });
  }

  // True when the glyph was drawn here rather than by the font.
  function drawnGlyph(context, glyph, x, y, w, h) {
    var arms = BOX_ARMS[glyph];
    if (arms) {
      boxLines(context, x, y, w, h, arms);
      return true;
    }
    var block = BLOCKS[glyph];
    if (block) {
      var left = x + Math.round(block[0] * w);
      var top = y + Math.round(block[1] * h);
      context.fillRect(left, top, x + Math.round(block[2] * w) - left,
        y + Math.round(block[3] * h) - top);
      return true;
    }
    var shade = SHADES[glyph];
    if (shade) {
      context.globalAlpha = shade;
      context.fillRect(x, y, w, h);
      context.globalAlpha = 1;
      return true;
    }
    return false;
  }

  // Whole device pixels a cell, 9 by 16 as on the PC, as large as the space allows.
  function cellSize(width, height) {
    var w = Math.max(1, Math.floor(Math.min(width / COLUMNS, (height / ROWS) * 9 / 16)));
    var h = Math.max(1, Math.min(Math.floor(w * 16 / 9), Math.floor(height / ROWS)));
    return {w: w, h: h};
  }

  // frame: {glyphs: Uint32Array, colours: Uint8Array, cursor: {row, column, shape}}.
  function paint(canvas, frame, blinkHidden, space) {
    var ratio = window.devicePixelRatio || 1;
    var cell = cellSize(Math.floor(space.width * ratio), Math.floor(space.height * ratio));
    var width = cell.w * COLUMNS;
    var height = cell.h * ROWS;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    // Below one pixel a cell the grid can only be shrunk, which beats cropping it.
    var shrink = Math.min(1, space.width * ratio / width, space.height * ratio / height);
    canvas.style.width = width * shrink / ratio + 'px';
    canvas.style.height = height * shrink / ratio + 'px';
    var context = canvas.getContext('2d', {alpha: false});
    context.textAlign = 'center';
    context.textBaseline = 'middle';
    context.font = Math.max(1, Math.round(cell.h * 0.8)) + 'px "DejaVu Sans Mono", ' +
      '"Liberation Mono", Consolas, Menlo, monospace';
    for (var row = 0; row < ROWS; row++) {
      for (var column = 0; column < COLUMNS; column++) {
        var i = row * COLUMNS + column;
        var colours = frame.colours[i];
        var x = column * cell.w;
        var y = row * cell.h;
        context.fillStyle = CGA[(colours >> 4) & 7];
        context.fillRect(x, y, cell.w, cell.h);
        var glyph = frame.glyphs[i];
        if (glyph === 32 || ((colours & 128) && blinkHidden)) continue;
        context.fillStyle = CGA[colours & 15];
        if (!drawnGlyph(context, glyph, x, y, cell.w, cell.h)) {
          context.fillText(String.fromCodePoint(glyph), x + cell.w / 2, y + cell.h / 2 + 1);
        }
      }
    }
    var cursor = frame.cursor;
    if (cursor.shape !== 'hidden') {
      var at = (cursor.row - 1) * COLUMNS + (cursor.column - 1);
      context.fillStyle = CGA[(frame.colours[at] || 7) & 15];
      // Overwrite shows a line under the character, insert the lower half of the cell.
      var tall = cursor.shape === 'insert' ? Math.floor(cell.h / 2) :
        Math.max(1, Math.round(cell.h / 8));
      context.fillRect((cursor.column - 1) * cell.w, cursor.row * cell.h - tall, cell.w, tall);
    }
  }

  return {paint: paint, rows: ROWS, columns: COLUMNS};
})();
