// SPDX-License-Identifier: GPL-3.0-or-later
// Takes, at build time, the screenshots that software centres show: the page in the system's
// Chromium at the setup question and on the board, one PNG each.
// Arguments: the page, then the folder to write setup.png and board.png into.
import {mkdir} from 'node:fs/promises';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {fixClock} from './page_probes.mjs';

const [pagePath, folder] = process.argv.slice(2);
if (!pagePath || !folder) {
  process.stderr.write('usage: screenshots.mjs PAGE FOLDER\n');
  process.exit(2);
}
// Loaded here, so that a build on a machine without them says what to do.
let launchBrowser;
try {
  ({launchBrowser} = await import('./browser.mjs'));
} catch (error) {
  process.stderr.write(`screenshots.mjs: ${error.message}\n` +
    'The screenshots are taken with Chromium and puppeteer-core: ' +
    'run scripts/install-deps package, or make install or make package, which run it.\n');
  process.exit(1);
}
// The date the title shows, the same on every build.
const SHOWN_DATE = Date.UTC(2026, 11, 26, 12);

// The game has taken every key and waits for the next, and a frame shows it.
async function settled(page) {
  await page.waitForFunction(() => {
    const status = window.pocketchanger && window.pocketchanger.status();
    return status && status.waiting;
  }, {polling: 10, timeout: 15000});
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
}

const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  // Twice the grid's 720x400 pixels, as a software centre shows a screenshot.
  await page.setViewport({width: 1440, height: 800, deviceScaleFactor: 1});
  await page.evaluateOnNewDocument(fixClock, SHOWN_DATE);
  await page.goto(pathToFileURL(pagePath).href);
  await settled(page);
  await mkdir(folder, {recursive: true});
  await page.screenshot({path: join(folder, 'setup.png')});
  for (const key of ['2', 'N', 'Enter', 'y', 'y', 'y', ...'Ann', 'Enter', ...'Ben', 'Enter']) {
    await page.keyboard.press(key);
  }
  await settled(page);
  await page.screenshot({path: join(folder, 'board.png')});
} finally {
  await browser.close();
}
