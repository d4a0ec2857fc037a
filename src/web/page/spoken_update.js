// SPDX-License-Identifier: GPL-3.0-or-later
// What a settled update says: the text the game changed since the rows last spoken, in
// reading order, without the board's ring, each part once.
'use strict';

var pocketSpokenUpdate = (function () {
  var text = pocketScreenText;
  var GAP = 3;  // blanks that part two pieces of a line outside the boxes

  // The runs of a row between box lines (0-based columns), and whether a box line stands on
  // both sides of a run, as inside a box.
  function runsOf(cells) {
    var runs = [];
    var from = -1;
    for (var c = 0; c <= cells.length; c++) {
      var wall = c === cells.length || text.isBoxLine(cells[c]);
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
  function boxesOf(grid) {
    var boxes = [];
    var open = {};  // the boxes that reach the row above, by their columns
    grid.forEach(function (cells, row) {
      var reaching = {};
      runsOf(cells).forEach(function (run) {
        var key = run.from + ':' + run.to;
        var box = run.walled ? open[key] : null;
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
  function piecesOf(cells, from, to) {
    var starts = [];
    var blanks = GAP;
    for (var c = from; c <= to; c++) {
      if (text.isFill(cells[c])) {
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
  function changedPart(before, now) {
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
  function spokenUpdate(before, now, options) {
    var squareWidth = options && options.squareWidth;
    var shown = now.map(text.cellsOf);
    var spokenBefore = before ? before.map(text.cellsOf) : shown.map(function (cells) {
      return cells.map(function () { return ' '; });
    });
    var items = [];

    function changed(row, from, to) {
      for (var c = from; c <= to; c++) {
        if (shown[row][c] !== spokenBefore[row][c]) return true;
      }
      return false;
    }

    function say(row, from, to, whole) {
      var said = text.spoken(shown[row].slice(from, to + 1));
      var part = whole ? said : changedPart(text.spoken(spokenBefore[row].slice(from, to + 1)),
        said);
      if (part) items.push({row: row + 1, column: from + 1, text: part});
    }

    boxesOf(shown).forEach(function (box) {
      if (box.walled && box.rows.length === 1 && box.to - box.from + 1 === squareWidth) return;
      if (!box.walled) {
        var row = box.rows[0];
        piecesOf(shown[row], box.from, box.to).forEach(function (piece) {
          if (changed(row, piece.from, piece.to)) say(row, piece.from, piece.to, false);
        });
        return;
      }
      // A box says all it holds from its first changed line on: a new message is heard whole,
      // a field typed into on its last lines only as it changes. Where the change only wiped
      // lines, the same message was shown again, shorter: all of it is said.
      var first = box.rows.findIndex(function (row) { return changed(row, box.from, box.to); });
      if (first < 0) return;
      var said = items.length;
      box.rows.slice(first).forEach(function (row, i) { say(row, box.from, box.to, i > 0); });
      if (items.length > said) return;
      box.rows.forEach(function (row) { say(row, box.from, box.to, true); });
    });
    return items;
  }

  return {spokenUpdate: spokenUpdate, changedPart: changedPart, piecesOf: piecesOf};
})();
