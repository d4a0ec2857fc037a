// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's rows as text for assistive technology, on made rows and on a whole game's screens.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {wholeGame} from './model_waits.mjs';
import * as screenText from '../../../src/web/page/screen_text.js';

test('a row says its words, without box lines, fills or runs of blanks', () => {
  const cases = [
    ['empty', ' '.repeat(80), ''],
    ['words kept, blanks as one', '  How many   players? ', 'How many players?'],
    ['box lines left out', '│ Ann │  ├──┤ You are in the │', 'Ann You are in the'],
    ['shade and blocks left out', '  ▒   █▄▀▌▐░▓  Die 1', 'Die 1'],
    ['no-break space is a blank', 'a\u00a0\u00a0b', 'a b'],
    ['an amount reads whole', 'Ann - $  5.00   $ 20.00', 'Ann - $5.00 $20.00'],
    ['a lone dollar sign stays', 'Total: $  ', 'Total: $'],
    ['tokens and letters beyond ASCII kept', '│ ΦΩ │ José ☺', 'ΦΩ José ☺'],
  ];
  for (const [name, row, said] of cases) {
    assert.equal(screenText.rowText(row), said, name);
  }
});

// Each word of a row, with its box lines and fills as blanks.
function wordsOf(row) {
  return [...row].map((glyph) => screenText.isBoxLine(glyph) || screenText.isFill(glyph) ?
    ' ' : glyph).join('').split(' ').filter(Boolean);
}

test('at every wait of a whole game each row says all its words, in order', () => {
  const {waits} = wholeGame();
  assert.ok(waits.length > 100, 'a whole game');
  waits.forEach((rows, wait) => {
    const said = screenText.rowsText(rows);
    assert.equal(said.length, 25);
    said.forEach((text, row) => {
      const where = `wait ${wait}, row ${row + 1}`;
      assert.doesNotMatch(text, /[\u2500-\u259f]|\s{2}|^\s|\s$/, where);
      let from = 0;
      for (const word of wordsOf(rows[row])) {
        const at = text.indexOf(word, from);
        assert.ok(at >= 0, `${where}: "${word}" in "${text}"`);
        from = at + word.length;
      }
    });
  });
});
