// SPDX-License-Identifier: GPL-3.0-or-later
// The page in headless Chromium for the accessibility tests: keys in; what the live region,
// the text rows and the accessibility tree hold out.
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {after} from 'node:test';
import {pathToFileURL} from 'node:url';
import {launchBrowser} from '../browser.mjs';
import {fixClock} from '../page_probes.mjs';

const PAGE = process.env.POCKET_PAGE;
const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

// The local time the tests' scripted clock starts at (noon on 2026-12-22), some seconds later.
export function scriptedClock(laterSeconds = 0) {
  return new Date(2026, 11, 22, 12, 0, laterSeconds).getTime();
}

// Opens the page; with `clock`, its clock fixed there; with `reducedMotion`, the system asks
// for less motion; `beforeLoad(page)` runs before the page's own script. The window is
// `width` by `height`, a touch screen's with `touch`, the browser's text size `textSize`
// times its default.
export async function openPage({clock, reducedMotion = false, beforeLoad, width = 1024,
  height = 640, touch = false, textSize} = {}) {
  if (!PAGE) throw new Error('POCKET_PAGE names no page');
  const browser = await launchBrowser({textSize});
  const page = await browser.newPage();
  await page.setViewport({width, height, hasTouch: touch, isMobile: touch});
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  if (clock !== undefined) await page.evaluateOnNewDocument(fixClock, clock);
  if (reducedMotion) {
    await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'reduce'}]);
  }
  if (beforeLoad) await beforeLoad(page);
  const session = {browser, page, errors};
  await load(session);
  return session;
}

// Opens pages as openPage does for one file of tests, every browser closed once its tests end.
export function pageOpener() {
  const sessions = [];
  after(async () => {
    for (const session of sessions) await session.browser.close();
  });
  return async (options) => {
    const session = await openPage(options);
    sessions.push(session);
    return session;
  };
}

export async function load({page}) {
  await page.goto(pathToFileURL(PAGE).href);
  await settled(page);
}

// The game has taken every key and waits for the next (or the run ended), and a frame has
// been painted since.
export async function settled(page) {
  await page.waitForFunction(() => {
    const status = window.pocketchanger && window.pocketchanger.status();
    return status && (status.waiting || status.ended || status.fault);
  }, {polling: 10, timeout: 15000});
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
}

// One key by its KeyboardEvent.key name, or each character of a text as a key.
export async function press(page, key) {
  await page.keyboard.press(key);
  await settled(page);
}

// The lines the live region holds now.
export async function heard(page) {
  return (await spokenText(page)).split('\n').filter(Boolean);
}

// The live region's text, the update's lines in one.
export function spokenText(page) {
  return page.$eval('#spoken', (region) => region.textContent);
}

// The text rows' lines, as the page keeps them beside the canvas.
export function textRows(page) {
  return page.$$eval('#screen-text > *', (rows) => rows.map((row) => row.textContent));
}

// The names of the text nodes the accessibility tree holds under the element, in order.
export async function accessibleTexts(page, selector) {
  const root = await page.$(selector);
  const tree = await page.accessibility.snapshot({root, interestingOnly: false});
  const texts = [];
  (function walk(node) {
    if (!node) return;
    if (node.role === 'StaticText' && node.name) texts.push(node.name);
    (node.children || []).forEach(walk);
  })(tree);
  return texts;
}

// axe-core's violations on the page as it is now, each as "rule: the nodes it names".
export async function axeViolations(page) {
  // Evaluated rather than added as a script element, which the page's policy would refuse.
  if (!await page.evaluate(() => typeof window.axe === 'object')) {
    await page.evaluate(readFileSync(AXE, 'utf8'));
  }
  const violations = await page.evaluate(async () => (await window.axe.run(document))
    .violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
  return violations;
}

// The canvas's pixels, as one string.
export function canvasPixels(page) {
  return page.$eval('#screen', (canvas) => canvas.toDataURL());
}
