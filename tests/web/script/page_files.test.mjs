// SPDX-License-Identifier: GPL-3.0-or-later
// The page's script as files: each module small, with its licence and what it holds on top,
// and each reached from the one entry by imports, so that none lies unused or runs out of
// the order its imports give.
import assert from 'node:assert/strict';
import {readdirSync, readFileSync} from 'node:fs';
import {test} from 'node:test';

const PAGE = new URL('../../../src/web/page/', import.meta.url);
const GENERATED = ['tables.js', 'font.js', 'touch_style.js'];  // made by the build
const MOST_LINES = 300;

const modules = readdirSync(PAGE).filter((name) => name.endsWith('.js'));
const text = (name) => readFileSync(new URL(name, PAGE), 'utf8');

// The modules a module imports, by file name.
function importsOf(source) {
  return [...source.matchAll(/^import (?:[^'"]+ from )?'\.\/([\w.]+)';$/gm)].map((m) => m[1]);
}

test('each module is under 300 lines, and opens with its licence and what it holds', () => {
  assert.ok(modules.length > 10, 'the page\'s modules');
  for (const name of modules) {
    const lines = text(name).split('\n');
    assert.ok(lines.length <= MOST_LINES, `case: ${name} has ${lines.length} lines`);
    // REUSE-IgnoreStart
    assert.equal(lines[0], '// SPDX-License-Identifier: GPL-3.0-or-later', `case: ${name}`);
    // REUSE-IgnoreEnd
    assert.match(lines[1], /^\/\/ \S/, `case: ${name}: what it holds`);
  }
});

test('every module is reached from main.js, and imports only modules that exist', () => {
  const reached = new Set();
  const pending = ['main.js'];
  while (pending.length) {
    const name = pending.pop();
    if (reached.has(name)) continue;
    reached.add(name);
    for (const imported of importsOf(text(name))) {
      if (GENERATED.includes(imported)) continue;
      assert.ok(modules.includes(imported), `case: ${name} imports ${imported}`);
      pending.push(imported);
    }
  }
  for (const name of modules) assert.ok(reached.has(name), `case: ${name} is not imported`);
});
