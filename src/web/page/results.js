// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's results on the page: the text the game hands over as it changes, the Results
// button and its dialog of tables, printing, and the CSV saved only when asked.
import {makeDialog} from './dialog.js';
import {element, make} from './elements.js';
import {afterFirstScreen} from './first_screen.js';

// As the game last handed them: the CSV, and its results as rows of tab-separated fields.
let csv = '';
let table = '';

/** @type {ReturnType<typeof makeDialog> | null} */
let shown = null;
/** @type {HTMLElement | null} where the tables go, before the dialog's own buttons */
let shownResults = null;

/**
 * From the game, each time its record changes.
 * @param {string} csvText
 * @param {string} tableText
 */
export function keepResults(csvText, tableText) {
  csv = csvText;
  table = tableText;
  // Kept current while closed too: printing shows the results whenever it is asked.
  if (shownResults) fillResults(shownResults);
}

// The CSV as the game last handed it.
export function resultsCsv() {
  return csv;
}

/**
 * A table with a caption, a header row and a row for each entry. The caption's words sit in a
 * block of their own: Orca, reading the dialog as one text, puts a blank after a block or a
 * cell but would run the caption into the first header.
 * @param {string} caption
 * @param {string[]} headers
 */
function makeTable(caption, headers) {
  const made = make('table');
  made.appendChild(make('caption')).appendChild(make('div', {}, caption));
  const head = made.appendChild(make('thead')).appendChild(make('tr'));
  for (const header of headers) head.appendChild(make('th', {scope: 'col'}, header));
  const rows = made.appendChild(make('tbody'));
  return {made, rows};
}

/**
 * @param {HTMLElement} into
 * @param {string[]} cells
 */
function addRow(into, cells) {
  const row = into.appendChild(make('tr'));
  for (const cell of cells) row.appendChild(make('td', {}, cell));
}

// Each pupil: a heading, the figures by kind, then the missed problems worked out. Names
// and worked lines go in as text, never as markup.
/** @param {HTMLElement} body */
function fillResults(body) {
  body.textContent = '';
  const lines = table.split('\n').filter((line) => line !== '');
  if (!lines.length) {
    body.appendChild(make('p', {}, 'No problem has been posed yet.'));
    return;
  }
  /** @type {{name: string, section: HTMLElement, kinds: HTMLElement, missed: HTMLElement | null}} */
  let pupil = {name: '', section: body, kinds: body, missed: null};
  for (const line of lines) {
    const fields = line.split('\t');
    if (fields[0] === 'pupil') {
      const section = body.appendChild(make('section', {'class': 'pupil'}));
      section.appendChild(make('h3', {}, fields[1]));
      const kinds = makeTable(fields[1] + ': by kind', ['Kind', 'Right', 'Median seconds']);
      section.appendChild(kinds.made);
      pupil = {name: fields[1], section, kinds: kinds.rows, missed: null};
    } else if (fields[0] === 'kind') {
      addRow(pupil.kinds, fields.slice(1, 4));
    } else if (fields[0] === 'missed') {
      if (!pupil.missed) {
        const missed = makeTable(pupil.name + ': missed problems', ['Problem, worked out']);
        pupil.section.appendChild(missed.made);
        pupil.missed = missed.rows;
      }
      addRow(pupil.missed, fields.slice(1, 2));
    }
  }
}

// pocketchanger-results-2026-12-22.csv, by the local date.
function fileName() {
  const now = new Date();
  const two = (/** @type {number} */ n) => String(n).padStart(2, '0');
  return 'pocketchanger-results-' + now.getFullYear() + '-' + two(now.getMonth() + 1) + '-' +
    two(now.getDate()) + '.csv';
}

// A download from the page itself: nothing is sent anywhere, nothing kept.
function saveCsv() {
  const address = URL.createObjectURL(new Blob([csv], {type: 'text/csv;charset=utf-8'}));
  const link = make('a', {href: address, download: fileName()});
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(address), 0);
}

// Made once the first screen is painted, or before a print asked for sooner, not at the
// first opening: printing shows the results even unopened.
function setUpResults() {
  if (shown) return;
  const dialog = makeDialog('results-dialog', 'Results');
  shownResults = dialog.body.appendChild(make('div', {'class': 'results-tables'}));
  const actions = dialog.body.appendChild(make('div', {'class': 'results-actions'}));
  const save = make('button', {type: 'button', 'data-action': 'save-results'}, 'Save as CSV');
  save.addEventListener('click', saveCsv);
  const print = make('button', {type: 'button', 'data-action': 'print-results'}, 'Print');
  print.addEventListener('click', () => window.print());
  actions.append(save, print);
  fillResults(shownResults);
  shown = dialog;
  element('results').addEventListener('click', () => dialog.open());
}

afterFirstScreen(setUpResults);
window.addEventListener('beforeprint', setUpResults);
