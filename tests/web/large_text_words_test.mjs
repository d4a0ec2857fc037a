// SPDX-License-Identifier: GPL-3.0-or-later
// What the large-text view says of the model's screens at each wait of a whole game: the
// question first, nothing twice, and every token on the square the game put it on, by name.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';
import {waitsFor, wholeGame} from './script/model_waits.mjs';
import {largeText} from '../../src/web/page/large_text.js';

// The tables the page's build generated, as a module of their own.
const {tables} = await import('data:text/javascript,' +
  encodeURIComponent(readFileSync(process.env.POCKET_PAGE_TABLES, 'utf8')));
const glyphs = tables.cp437.map((code) => String.fromCodePoint(code));
const HINTS = {amountLine: tables.rules.winningHint};
const view = (rows, wait) => largeText(rows, wait, tables.places, glyphs, HINTS);

test('the setup\'s question comes first, with the winning score\'s range at its wait', () => {
  const {waits} = waitsFor('2', 'text:2');
  const cases = [
    {name: 'player count', rows: waits[0], wait: 'playerCount',
      question: ['How many players in this game (1-4)?']},
    {name: 'winning score', rows: waits[1], wait: 'amountLine',
      question: ['What would you like the winning score to be?', '20 to 999; N keeps $100']},
    {name: 'a digit typed', rows: waits[2], wait: 'amountLine',
      question: ['What would you like the winning score to be? 2', '20 to 999; N keeps $100']},
  ];
  for (const c of cases) {
    const said = view(c.rows, c.wait);
    assert.deepEqual(said.question, c.question, `case: ${c.name}`);
    assert.deepEqual(said.tokens, [], `case: ${c.name}`);
    assert.deepEqual(said.rest, ['Pocketchanger', 'by Quorvin Ashtrell', '12-22-2026',
      'ESC - Exit to DOS'], `case: ${c.name}`);
  }
});

// Where the model put each token: the squares whose cell in that slot holds it.
function tokensShown(rows) {
  const cells = rows.map((row) => [...row]);
  const found = [];
  tables.places.tokens.forEach((code, slot) => {
    tables.places.squares.forEach(([row, column], index) => {
      if (cells[row - 1][column - 1 + slot] === glyphs[code]) found.push({slot, square: index + 1});
    });
  });
  return found;
}

test('at each board wait of a whole game every token stands where the model shows it, by its ' +
  'square\'s name, and nothing is said twice', () => {
  const {waits} = wholeGame();
  let boards = 0;
  for (const [i, rows] of waits.entries()) {
    if (!rows[3].includes('\u250c')) continue;
    boards++;
    const said = view(rows, 'answer');
    const expected = tokensShown(rows).map(({slot, square}) =>
      `${['Ann', 'Bob'][slot]} (${glyphs[tables.places.tokens[slot]]}): square ${square}, ` +
      tables.places.squares[square - 1][2]);
    assert.deepEqual(said.tokens, expected, `case: wait ${i}`);
    assert.equal(said.tokens.length, 2, `case: wait ${i}: both players`);
    const lines = [...said.question, ...said.context, ...said.rest];
    for (const line of lines) {
      assert.doesNotMatch(line, /[\u2500-\u257f]/, `case: wait ${i}: ${line}`);
    }
    // The rolls' and the prompts' words, and the box's, are in question or context alone.
    for (const line of [...said.question, ...said.context]) {
      assert.ok(!said.rest.includes(line), `case: wait ${i}: "${line}" twice`);
    }
  }
  assert.ok(boards > 50, `${boards} board screens`);
});

test('at the roll the prompt is the question; at a store the problem and the answer typed', () => {
  const {waits, keys} = wholeGame();
  // The first store: the last wait before its first Enter after a typed digit.
  const roll = waits.findIndex((rows) => rows.some((row) => /press ENTER to roll/.test(row)));
  const rolled = view(waits[roll], 'anyKey');
  assert.match(rolled.question[0], /^Ann press ENTER to roll the dice and move\.$/);
  const store = waits.findIndex((rows, i) => i > roll && /^\d$/.test(keys[i - 1] || '') &&
    rows.some((row) => /Total purchase is:/.test(row)));
  assert.ok(store > roll, 'a store problem');
  const answering = view(waits[store], 'answer');
  assert.ok(answering.question.includes('Total purchase is:'), answering.question.join('|'));
  assert.match(answering.question[answering.question.length - 1], /^\$\d/);
  assert.match(answering.context.join('|'), /rolled a total of/);
});
