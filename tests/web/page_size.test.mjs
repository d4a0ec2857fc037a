// SPDX-License-Identifier: GPL-3.0-or-later
// The built page within its size goals, whole and gzipped, each figure named when it fails.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';
import {MOST_BYTES, MOST_GZIPPED, pageSize} from './page_size.mjs';

const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB (${bytes} bytes)`;

test('the page is within its size goals, whole and gzipped at level 9', () => {
  const size = pageSize(readFileSync(process.env.POCKET_PAGE, 'latin1'));
  const said = `the page is ${kib(size.total)}, ${kib(size.gzip)} gzipped; at most ` +
    `${kib(MOST_BYTES)} and ${kib(MOST_GZIPPED)} gzipped`;
  assert.ok(size.total <= MOST_BYTES && size.gzip <= MOST_GZIPPED, said);
  // A page so small would be one that lost its module or its script.
  assert.ok(size.gzip > 16 * 1024, `the page is whole: ${said}`);
});

test('the size is measured on the bytes as served', () => {
  const cases = [
    {name: 'empty', html: '', total: 0},
    {name: 'one byte a character above 127', html: '\u00e9\u00ff', total: 2},
    {name: 'a page of repeats', html: 'a'.repeat(10000), total: 10000},
  ];
  for (const {name, html, total} of cases) {
    const size = pageSize(html);
    assert.equal(size.total, total, `case: ${name}`);
    assert.ok(size.gzip > 0 && (total < 100 || size.gzip < total), `case: ${name}`);
  }
});
