// SPDX-License-Identifier: GPL-3.0-or-later
// What a settled update says, on made screens and on the model's screens of whole games.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {squareWidth, waitsFor, wholeGame} from './model_waits.mjs';
import {rowText} from '../../../src/web/page/screen_text.js';
import {changedPart, spokenUpdate} from '../../../src/web/page/spoken_update.js';

const SQUARE = {squareWidth: squareWidth()};  // as the page has it from the game's tables

// The texts said.
const texts = (items) => Array.from(items, (item) => item.text);
const said = (before, now, options = SQUARE) => texts(spokenUpdate(before, now, options));

// Each case [name, rows now, what is said, options (the page's by default)] from `before`.
function expectEachSaid(before, cases) {
  for (const [name, now, expected, options] of cases) {
    assert.deepEqual(said(before, now, options), expected, name);
  }
}

// 25 blank rows with each [row, column, text] written in (1-based).
function screen(...writes) {
  const rows = Array.from({length: 25}, () => [...' '.repeat(80)]);
  for (const [row, column, text] of writes) {
    [...text].forEach((glyph, i) => { rows[row - 1][column - 1 + i] = glyph; });
  }
  return rows.map((cells) => cells.join(''));
}

// A box with walls at columns 10 and 31, rows 5 to 11, its lines written inside from column 12.
function boxed(lines, ...more) {
  const writes = [[5, 10, '┌' + '─'.repeat(20) + '┐'], [11, 10, '└' + '─'.repeat(20) + '┘']];
  for (let row = 6; row <= 10; row++) writes.push([row, 10, '│' + ' '.repeat(20) + '│']);
  lines.forEach((line, i) => { if (line) writes.push([6 + i, 12, line]); });
  return screen(...writes, ...more);
}

test('a changed line says only what was typed or taken back at its end', () => {
  const cases = [
    ['unchanged', 'name: Ann', 'name: Ann', ''],
    ['a letter typed', 'name: An', 'name: Ann', 'Ann'],
    ['the first letter of a word', 'name:', 'name: A', 'A'],
    ['a digit after a blank', 'play: 1', 'play: 1 2', '2'],
    ['a letter taken back', 'name: Ann', 'name: An', 'An'],
    ['the last word taken back', 'name: A', 'name:', 'name:'],
    ['something else in its place', 'Ann - $5.00', 'Ann - $15.00', 'Ann - $15.00'],
    ['a new line', '', 'How many players?', 'How many players?'],
    ['a line wiped', 'Very good, Ann', '', ''],
  ];
  for (const [name, before, now, part] of cases) {
    assert.equal(changedPart(before, now), part, name);
  }
});

test('the first update says every line; the same screen again says nothing', () => {
  const rows = screen([1, 33, 'Pocketchanger'], [12, 1, 'How many players (1-4)?'],
    [24, 1, 'ESC - Exit to DOS']);
  assert.deepEqual(said(null, rows), ['Pocketchanger', 'How many players (1-4)?',
    'ESC - Exit to DOS']);
  assert.deepEqual(said(rows, rows), []);
});

test('outside the boxes, pieces three blanks apart are heard on their own', () => {
  const before = screen([2, 1, 'Ann - $  5.00'], [2, 30, 'by Someone'], [2, 66, 'Bob - $  5.00']);
  const cases = [
    ['one piece changed', screen([2, 1, 'Ann - $ 15.00'], [2, 30, 'by Someone'],
      [2, 66, 'Bob - $  5.00']), ['Ann - $15.00']],
    ['two pieces changed, left to right', screen([2, 1, 'Ann - $  6.00'],
      [2, 30, 'by Someone'], [2, 66, 'Bob - $  4.00']), ['Ann - $6.00', 'Bob - $4.00']],
    ['two blanks do not part a piece', screen([2, 1, 'Ann - $  5.00'], [2, 30, 'by Someone'],
      [2, 66, 'Bob - $  5.0x']), ['Bob - $5.0x']],
  ];
  expectEachSaid(before, cases);
});

test('a box says all it holds from its first changed line on', () => {
  const before = boxed(['Ann', 'You are in the', 'Toy Store', 'Total is:', '$']);
  const cases = [
    ['a new message', boxed(['Bob', 'You are in the', 'Shoe Store', 'Total is:', '$']),
      ['Bob', 'You are in the', 'Shoe Store', 'Total is:', '$']],
    ['from the first change on', boxed(['Ann', 'You are in the', 'Shoe Store', 'Total is:', '$']),
      ['Shoe Store', 'Total is:', '$']],
    ['a field on its last line', boxed(['Ann', 'You are in the', 'Toy Store', 'Total is:', '$5']),
      ['$5']],
    ['the same message again, its last lines wiped',
      boxed(['Ann', 'You are in the', 'Toy Store']), ['Ann', 'You are in the', 'Toy Store']],
    ['unchanged, beside a change outside it',
      boxed(['Ann', 'You are in the', 'Toy Store', 'Total is:', '$'], [20, 12, 'Very good']),
      ['Very good']],
  ];
  expectEachSaid(before, cases);
});

test('the board\'s squares keep their tokens to themselves; wider boxes do not', () => {
  // A square from column 5, and a box two wider from column 31.
  const walls = (width) => '│' + ' '.repeat(width) + '│';
  const ring = (square, wide) => screen([4, 4, walls(SQUARE.squareWidth)],
    [4, 30, walls(SQUARE.squareWidth + 2)], [4, 6, square], [4, 32, wide]);
  expectEachSaid(ring(' ', ' '), [
    ['a token arrives in a square', ring('Φ', ' '), []],
    ['a token in a wider box', ring(' ', 'Φ'), ['Φ']],
    ['both, with no square width given', ring('Φ', 'Ω'), ['Φ', 'Ω'], {}],
  ]);
});

test('setup questions, their fields and their messages, key by key', () => {
  const {keys, waits} = waitsFor('2', 'text:5', 'Enter', 'text:20', 'Enter', 'N', 'N', 'N', 'Y',
    'Y', 'Y', 'text:Al', 'BSpace', 'Enter');
  const expected = [
    ['2', ['What would you like the winning score to be?']],
    ['5', ['5']],
    ['Enter', ['The score must be between 20 and 999']],
    ['2', ['2']],
    ['0', ['20']],
    ['Enter', ['Would you like to include MONEY ADDITION problems?']],
    ['N', ['Would you like to include MONEY SUBTRACTION problems?']],
    ['N', ['Would you like to include MONEY MULTIPLICATION problems?']],
    ['N', ['Would you like to include MONEY ADDITION problems?',
      'You MUST select at at least one type of problem!']],
    ['Y', ['Would you like to include MONEY SUBTRACTION problems?']],
    ['Y', ['Would you like to include MONEY MULTIPLICATION problems?']],
    ['Y', ['Player 1, please enter your name:']],
    ['A', ['A']],
    ['l', ['Al']],
    ['BSpace', ['A']],
    ['Enter', ['Player 2, please enter your name:']],
  ];
  assert.deepEqual(said(null, waits[0]), ['Pocketchanger', 'by Quorvin Ashtrell', '12-22-2026',
    'How many players in this game (1-4)?', 'ESC - Exit to DOS']);
  expected.forEach(([key, words], i) => {
    assert.equal(keys[i], key, `key ${i}`);
    assert.deepEqual(said(waits[i], waits[i + 1]), words, `after key ${i}, ${key}`);
  });
});

test('a wrong answer says so, with the right one and the money left', () => {
  const {waits} = waitsFor('1', 'text:20', 'Enter', 'Y', 'Y', 'Y', 'text:Ann', 'Enter', 'Enter', 'text:1',
    'Enter');
  const last = said(waits.at(-2), waits.at(-1));
  assert.equal(last.length, 3, last.join(' | '));
  assert.match(last[0], /^Ann - \$\d+\.\d\d$/);
  assert.equal(last[1], 'Ann press ENTER to roll the dice and move.');
  assert.match(last[2], /^Sorry, Ann\. It is \$\d+\.\d\d$/);
});

// The lines of the screen that match, in reading order, as they are said.
function linesMatching(rows, pattern) {
  return rows.map(rowText).flatMap((text) => text.match(pattern) || []);
}

// Whether `items` holds each of `parts` in order.
function holdsInOrder(items, parts) {
  let from = 0;
  for (const part of parts) {
    const at = items.indexOf(part, from);
    if (at < 0) return false;
    from = at + 1;
  }
  return true;
}

const PROBLEM = /(You are in the|Here you buy:|\d+ items? at \$\d+\.\d\d( ea)?|and pay \$\d+\.\d\d|Total purchase is:|Your change is:|Your total is:)/g;

test('through a whole game a player hears each roll, problem, verdict, prize and the winner', () => {
  const {keys, waits} = wholeGame();
  const heard = {roll: 0, problem: 0, verdict: 0, lottery: 0, bonus: 0, win: 0};
  for (let i = 0; i + 1 < waits.length; i++) {
    const [before, now] = [waits[i], waits[i + 1]];
    const placed = spokenUpdate(before, now, SQUARE);
    const items = texts(placed);
    const where = `after key ${i} (${keys[i]}): ${items.join(' | ')}`;
    assert.deepEqual(said(now, now), [], `nothing twice, ${where}`);
    for (const item of placed) {
      assert.doesNotMatch(item.text, /[\u2500-\u257f]/, where);
      assert.ok(rowText(now[item.row - 1]).includes(item.text), where);
    }
    const roll = linesMatching(now, /\S+, you rolled a total of \d+/g);
    if (roll.length && !linesMatching(before, /\S+, you rolled a total of \d+/g).includes(roll[0])) {
      heard.roll++;
      assert.ok(items.includes(roll[0]), where);
      assert.ok(items.some((item) => /^\d \d$/.test(item)), `the dice, ${where}`);
      if (now.some((row) => row.includes('Here you buy:'))) {
        heard.problem++;
        assert.ok(holdsInOrder(items, linesMatching(now, PROBLEM)), `the problem, ${where}`);
        assert.equal(items.at(-2), '$', `the empty answer, ${where}`);
      }
    }
    if (/^[\d.]$/.test(keys[i]) && now.some((row) => row.includes('Here you buy:'))) {
      assert.equal(items.length, 1, where);
      assert.match(items[0], /^\$[\d.]+$/, where);
      assert.ok(items[0].endsWith(keys[i]), where);
    }
    const verdict = linesMatching(now, /(Very good, \S+|Sorry, \S+\. It is \$\S+)/g);
    if (verdict.length && keys[i] === 'Enter' && !linesMatching(before, /Very good|Sorry,/g)
      .includes(verdict[0])) {
      heard.verdict++;
      assert.ok(items.includes(verdict[0]), where);
      assert.ok(items.some((item) => / - \$\d+\.\d\d$/.test(item)), `the money, ${where}`);
    }
    if (now.some((row) => row.includes('Winning numbers are')) &&
      !before.some((row) => row.includes('Winning numbers are'))) {
      heard.lottery++;
      assert.ok(holdsInOrder(items, ['Winning numbers are',
        ...linesMatching(now, /(YOU WON \S+ PLACE!|Sorry)$/g)]), where);
    }
    if (now.some((row) => row.includes('BONUS ROOM')) &&
      !before.some((row) => row.includes('BONUS ROOM'))) {
      heard.bonus++;
      assert.ok(holdsInOrder(items, ['BONUS ROOM', ...linesMatching(now, /You win \$\S+/g)]),
        where);
    }
    if (now.some((row) => row.includes('CONGRATULATIONS'))) {
      heard.win++;
      const winner = items[items.indexOf('CONGRATULATIONS') + 1];
      assert.ok(['Ann', 'Bob'].includes(winner), where);
      assert.ok(holdsInOrder(items, ['CONGRATULATIONS', winner, 'You have won the', 'game!',
        'Press ENTER']), where);
    }
  }
  for (const [what, times] of Object.entries(heard)) {
    assert.ok(times > 0, `the game has a ${what}`);
  }
  assert.equal(heard.win, 1);
});
