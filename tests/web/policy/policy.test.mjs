// SPDX-License-Identifier: GPL-3.0-or-later
// The page and the site under their Content-Security-Policy in headless Chromium: each plays a
// whole game with no violation and no error, the policy is as tight as it says, and what it
// forbids is refused and reported.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {after, test} from 'node:test';
import {pathToFileURL} from 'node:url';
import {playByEar} from '../access/listening_player.mjs';
import {press, scriptedClock, settled} from '../access/page_in_chromium.mjs';
import {launchBrowser} from '../browser.mjs';
import {fixClock} from '../page_probes.mjs';
import {serveFolder} from '../site_server.mjs';

const PAGE = process.env.POCKET_PAGE;
const SITE = join(dirname(PAGE || '.'), 'site');
const LOTTERY_GAME = scriptedClock(7);  // this clock's game passes the lottery and a bonus room

const browsers = [];
after(async () => {
  for (const browser of browsers) await browser.close();
});

// A tab that records every policy violation, console error and uncaught error from the first
// script on (the listener is the browser's own, outside the page's policy).
async function watchedTab({touch = false} = {}) {
  const browser = await launchBrowser();
  browsers.push(browser);
  const page = await browser.newPage();
  await page.setViewport({width: 1024, height: 640, hasTouch: touch});
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`error: ${error.message}`));
  await page.exposeFunction('policyViolated', (what) => problems.push(`violation: ${what}`));
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('securitypolicyviolation', (event) => {
      window.policyViolated(`${event.violatedDirective} ${event.blockedURI} ${event.sample}`);
    });
  });
  await page.evaluateOnNewDocument(fixClock, LOTTERY_GAME);
  return {page, problems};
}

// The policy the page's <meta> holds, directive by directive.
function policyOf(html) {
  const meta = html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/);
  assert.ok(meta, 'the page has a policy');
  return Object.fromEntries(meta[1].split(';').map((d) => d.trim().split(/\s+/))
    .map(([name, ...sources]) => [name, sources]));
}

const HASH = /^'sha256-[A-Za-z0-9+/]{43}='$/;

test('the policy allows nothing but its own hashed script and styles, the module and data', () => {
  // The site's manifest, its icons and its service worker come from its own origin.
  const cases = [['page', readFileSync(PAGE, 'utf8'), {'img-src': ['data:', 'blob:']}],
    ['site', readFileSync(join(SITE, 'index.html'), 'utf8'),
      {'img-src': ['data:', 'blob:', "'self'"], 'manifest-src': ["'self'"],
        'worker-src': ["'self'"]}]];
  for (const [name, html, more] of cases) {
    const policy = policyOf(html);
    assert.ok(html.indexOf('http-equiv="Content-Security-Policy"') < html.indexOf('<script'),
      `case: ${name}: the policy comes before the first script`);
    assert.deepEqual(policy['default-src'], ["'none'"], `case: ${name}`);
    assert.ok(policy['script-src'].includes("'wasm-unsafe-eval'"), `case: ${name}`);
    for (const source of [...policy['script-src'], ...policy['style-src']]) {
      assert.ok(HASH.test(source) || source === "'wasm-unsafe-eval'", `case: ${name}: ${source}`);
    }
    const scripts = html.match(/<script>/g).length;
    assert.equal(policy['script-src'].length, scripts + 1, `case: ${name}: a hash a script`);
    for (const [directive, sources] of Object.entries(more)) {
      assert.deepEqual(policy[directive], sources, `case: ${name}: ${directive}`);
    }
    const known = ['default-src', 'script-src', 'style-src', 'base-uri', 'form-action',
      ...Object.keys(more)];
    assert.deepEqual(Object.keys(policy).sort(), known.sort(), `case: ${name}: no other`);
  }
});

test('the page plays a whole game and the next under its policy with no violation', async () => {
  const {page, problems} = await watchedTab();
  await page.goto(pathToFileURL(PAGE).href);
  await settled(page);
  const played = await playByEar(page);
  assert.ok(played.winner && played.answers > 0 && played.lotteries > 0, JSON.stringify(played));
  await press(page, 'Enter');
  await press(page, 'Escape');
  assert.deepEqual(problems, []);
  // What the policy forbids is refused, and the watch above sees it: a script put in by hand,
  // and an image from the network.
  const ran = await page.evaluate(() => new Promise((done) => {
    const script = document.createElement('script');
    script.textContent = 'window.injected = true;';
    document.body.appendChild(script);
    const image = new Image();
    image.src = 'https://example.com/x.png';
    setTimeout(() => done(window.injected === true), 100);
  }));
  assert.equal(ran, false, 'a script not in the policy ran');
  assert.ok(problems.some((p) => p.startsWith('violation: script-src')), problems.join('\n'));
  assert.ok(problems.some((p) => p.startsWith('violation: img-src')), problems.join('\n'));
});

test('the site registers its service worker, shows its touch keys and plays under its policy',
  async () => {
    const server = await serveFolder(SITE);
    try {
      const {page, problems} = await watchedTab({touch: true});
      await page.goto(server.url);
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      await page.reload();
      await settled(page);
      assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null),
        'the service worker serves the page');
      await page.touchscreen.tap(500, 300);
      await page.waitForSelector('#touch-panel button[data-key]');
      const played = await playByEar(page);
      assert.ok(played.winner, JSON.stringify(played));
      assert.deepEqual(problems, []);
    } finally {
      await server.stop();
    }
  });
