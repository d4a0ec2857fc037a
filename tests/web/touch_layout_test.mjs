// SPDX-License-Identifier: GPL-3.0-or-later
// The touch panel's layout arithmetic: every window gets keys of at least 44 px beside a grid
// that keeps what it needs, the panel and the grid sharing the window without overlap.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import * as layout from '../../src/web/page/touch_layout.js';
import {itemSets} from '../../src/web/page/touch_waits.js';

const key = {room: 1};
const control = {room: 2};
const keys = (count) => Array(count).fill(key);
// The panel's widest sets: a number pad with editing keys, a short one, the any key.
const sets = [keys(20).concat([control, control, control]),
  keys(11).concat([control, control, control, control]),
  [{room: 0, rows: 2}, control, control, control]];
// The panel's own: the pad and every wait's controls, with the four that always stay (hide
// the keys, full screen, sound, large text) and how to play, and the caption.
const panelSets = itemSets(5, false, () => true);

const windows = [
  {name: 'phone upright', width: 390, height: 844, side: 'below', cell: 390 / 80},
  {name: 'phone sideways', width: 844, height: 390, side: 'beside', cell: 8},
  {name: 'tablet upright', width: 820, height: 1180, side: 'below', cell: 10, bigKeys: true},
  {name: 'tablet sideways', width: 1180, height: 820, side: 'beside', cell: 10},
  {name: 'laptop', width: 1366, height: 768, side: 'beside', cell: 10},
  {name: 'square', width: 700, height: 700, side: 'below', cell: 700 / 80},
];

test('each window keeps its grid whole and its keys large enough', () => {
  for (const [w, tried, which] of windows.flatMap((w) => [[w, sets, 'made'],
    [w, panelSets, 'the panel\'s']])) {
    const fit = layout.fit({width: w.width, height: w.height}, tried);
    const at = `case: ${w.name}, ${which} sets`;
    assert.equal(fit.side, w.side, at);
    assert.ok(fit.key >= layout.SMALLEST_KEY, at);
    assert.ok(fit.cell >= w.cell - 1e-9, `${at}: cells ${fit.cell} wide`);
    // Where the grid's width bounds it, the keys take the room below it that it cannot use.
    if (w.bigKeys) assert.ok(fit.key >= 80 && fit.cell === w.width / 80, `${at}: keys ${fit.key}`);
    const p = fit.panel;
    const g = fit.grid;
    assert.ok(p.left >= 0 && p.top >= 0, at);
    assert.ok(p.left + p.width <= w.width && p.top + p.height <= w.height, at);
    // The grid's box and the panel's split the window.
    if (fit.side === 'below') {
      assert.equal(g.height + p.height, w.height, at);
      assert.equal(p.top, g.height, at);
    } else {
      assert.equal(g.width + p.width, w.width, at);
      assert.equal(p.left, g.width, at);
    }
    // Every set's rows fit in the panel.
    const step = fit.key + fit.gap;
    const rows = Math.max(...tried.map((items) => layout.rowsFor(items, fit.slots)));
    const across = fit.side === 'below' ? p.height : p.width;
    const along = fit.side === 'below' ? p.width : p.height;
    if (fit.side === 'below') assert.ok(rows * step + fit.gap <= across, at);
    else assert.ok(rows * step + fit.gap <= along, at);
    assert.ok(fit.slots * step + fit.gap <= (fit.side === 'below' ? along : across), at);
  }
});

test('rows flow as the panel wraps its keys', () => {
  const cases = [
    {name: 'one row', items: keys(4), slots: 4, rows: 1},
    {name: 'a key over', items: keys(5), slots: 4, rows: 2},
    {name: 'a control that does not fit the row end', items: keys(3).concat([control]), slots: 4,
      rows: 2},
    {name: 'a whole row two high', items: [{room: 0, rows: 2}, control], slots: 3, rows: 3},
    {name: 'a control wider than the row', items: [control], slots: 1, rows: 1},
    {name: 'controls beside a pad', items: [{room: 4, rows: 4}, control, control], slots: 6,
      rows: 4},
    {name: 'controls below a pad', items: [{room: 4, rows: 4}, control, control], slots: 5,
      rows: 5},
    {name: 'a key fills the room left beside a pad', items: [{room: 4, rows: 4}, key, key, key],
      slots: 5, rows: 4},
  ];
  for (const c of cases) {
    assert.equal(layout.rowsFor(c.items, c.slots), c.rows, `case: ${c.name}`);
  }
});

test('a window too small for the keys gives them no more than half of itself', () => {
  for (const [width, height] of [[300, 200], [200, 300], [120, 90]]) {
    const fit = layout.fit({width, height}, sets);
    const thickness = fit.side === 'below' ? fit.panel.height : fit.panel.width;
    const across = fit.side === 'below' ? height : width;
    // One line of keys at least, however small the window.
    assert.ok(thickness <= Math.max(across / 2, fit.key + 2 * fit.gap),
      `case: ${width}x${height}: ${thickness} of ${across}`);
  }
});
