// SPDX-License-Identifier: GPL-3.0-or-later
// What the large-text view says of a screen: the part the game asks about first, then the
// rest of the box and the prompts, where each token stands by the square's name, and the
// other words on the screen; plain strings, each a line that may wrap.
import {cellsOf, isBoxLine, spoken} from './screen_text.js';
import {piecesOf} from './spoken_update.js';

/**
 * An area of the screen, 1-based, its last row and column included.
 * @typedef {{top: number, bottom: number, left: number, right: number}} Area
 * @typedef {{squares: [number, number, string][], tokens: number[], header: Area,
 *   question: Area, frame: Area, legend: Area, messageBox: Area, promptLines: Area}} Places
 * @typedef {{question: string[], context: string[], tokens: string[], rest: string[]}}
 *   LargeText
 */

/**
 * The pieces of text in an area, one a line; blanked once taken, so that nothing is said
 * twice.
 * @param {string[][]} cells
 * @param {Area} area
 */
function take(cells, area) {
  /** @type {string[]} */
  const lines = [];
  for (let row = area.top; row <= area.bottom; row++) {
    const line = cells[row - 1];
    for (const piece of piecesOf(line, area.left - 1, area.right - 1)) {
      const said = spoken(line.slice(piece.from, piece.to + 1));
      if (said) lines.push(said);
    }
    for (let c = area.left - 1; c <= area.right - 1; c++) line[c] = ' ';
  }
  return lines;
}

/**
 * The game's players as the legend names them, and the square each token stands on.
 * @param {string[][]} cells
 * @param {Places} places
 * @param {string[]} glyphs
 */
function tokensOn(cells, places, glyphs) {
  const legend = places.legend;
  /** @type {string[]} */
  const found = [];
  places.tokens.forEach((code, slot) => {
    const token = glyphs[code];
    const entry = cells[legend.top - 1 + slot].slice(legend.left - 1, legend.right);
    if (entry[0] !== token) return;
    const name = spoken(entry.slice(1)).replace(/^-\s*/, '');
    places.squares.forEach((square, index) => {
      if (cells[square[0] - 1][square[1] - 1 + slot] !== token) return;
      found.push(name + ' (' + token + '): square ' + (index + 1) + ', ' + square[2]);
    });
  });
  return found;
}

/**
 * rows: the 25 rows' text; wait: the kind of wait (tables.keyWaits); places: tables.places;
 * glyphs: each code page 437 code's character; hints: a line to add to the question at a
 * kind of wait, by its name.
 * @param {string[]} rows
 * @param {string} wait
 * @param {Places} places
 * @param {string[]} glyphs
 * @param {Record<string, string>} hints
 * @returns {LargeText}
 */
export function largeText(rows, wait, places, glyphs, hints) {
  const cells = rows.map(cellsOf);
  /** @type {LargeText} */
  const view = {question: [], context: [], tokens: [], rest: []};
  if (isBoxLine(cells[places.frame.top - 1][places.frame.left - 1])) {
    const box = take(cells, places.messageBox);
    const prompts = take(cells, places.promptLines);
    view.tokens = tokensOn(cells, places, glyphs);
    // At the roll the box still holds the last turn: the prompt is what is asked.
    const rolling = wait === 'anyKey';
    view.question = rolling ? prompts : box;
    view.context = rolling ? box : prompts;
    take(cells, places.frame);
  } else {
    view.question = take(cells, places.question);
  }
  if (hints[wait]) view.question.push(hints[wait]);
  view.rest = take(cells, {top: 1, bottom: cells.length, left: 1, right: cells[0].length});
  return view;
}
