// SPDX-License-Identifier: GPL-3.0-or-later
// What the large-text view says of a screen: the part the game asks about first, then the
// rest of the box and the prompts, where each token stands by the square's name, and the
// other words on the screen; plain strings, each a line that may wrap.
'use strict';

var pocketLargeText = (function (text, spoken) {
  // A copy of the rows as cells, so that what is taken can be blanked in it.
  function cellsOfRows(rows) {
    return rows.map(function (row) { return text.cellsOf(row); });
  }

  // The pieces of text in an area (1-based, last included), one a line, blanked once taken.
  function take(cells, area) {
    var lines = [];
    for (var row = area.top; row <= area.bottom; row++) {
      var line = cells[row - 1];
      spoken.piecesOf(line, area.left - 1, area.right - 1).forEach(function (piece) {
        var said = text.spoken(line.slice(piece.from, piece.to + 1));
        if (said) lines.push(said);
      });
      for (var c = area.left - 1; c <= area.right - 1; c++) line[c] = ' ';
    }
    return lines;
  }

  // The game's players as the legend names them, and the square each token stands on.
  function tokensOn(cells, places, glyphs) {
    var legend = places.legend;
    var found = [];
    places.tokens.forEach(function (code, slot) {
      var token = glyphs[code];
      var entry = cells[legend.top - 1 + slot].slice(legend.left - 1, legend.right);
      if (entry[0] !== token) return;
      var name = text.spoken(entry.slice(1)).replace(/^-\s*/, '');
      places.squares.forEach(function (square, index) {
        if (cells[square[0] - 1][square[1] - 1 + slot] !== token) return;
        found.push(name + ' (' + token + '): square ' + (index + 1) + ', ' + square[2]);
      });
    });
    return found;
  }

  function onBoard(cells, places) {
    return text.isBoxLine(cells[places.frame.top - 1][places.frame.left - 1]);
  }

  // rows: the 25 rows' text; wait: the kind of wait (pocketTables.keyWaits); places:
  // pocketTables.places; glyphs: each code page 437 code's character; hints: a line to add
  // to the question at a kind of wait, by its name.
  // Gives {question, context, tokens, rest}, each an array of lines.
  function largeText(rows, wait, places, glyphs, hints) {
    var cells = cellsOfRows(rows);
    var view = {question: [], context: [], tokens: [], rest: []};
    if (onBoard(cells, places)) {
      var box = take(cells, places.messageBox);
      var prompts = take(cells, places.promptLines);
      view.tokens = tokensOn(cells, places, glyphs);
      // At the roll the box still holds the last turn: the prompt is what is asked.
      var rolling = wait === 'anyKey';
      view.question = rolling ? prompts : box;
      view.context = rolling ? box : prompts;
      take(cells, places.frame);
    } else {
      view.question = take(cells, places.question);
    }
    var hint = hints && hints[wait];
    if (hint) view.question.push(hint);
    view.rest = take(cells, {top: 1, bottom: cells.length, left: 1, right: cells[0].length});
    return view;
  }

  return {largeText: largeText};
})(pocketScreenText, pocketSpokenUpdate);
