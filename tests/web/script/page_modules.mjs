// SPDX-License-Identifier: GPL-3.0-or-later
// Loads the page's own script modules into a context of their own, as the page's script
// holds them, so that Node tests them without a browser.
import {readFileSync} from 'node:fs';
import {fileURLToPath} from 'node:url';
import vm from 'node:vm';

const PAGE = new URL('../../../src/web/page/', import.meta.url);

// The globals the named files define, each file run in order in one context.
export function pageModules(...files) {
  const context = vm.createContext({});
  for (const file of files) {
    vm.runInContext(readFileSync(fileURLToPath(new URL(file, PAGE)), 'utf8'), context,
      {filename: file});
  }
  return context;
}
