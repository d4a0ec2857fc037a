// The page's figures in headless Chromium: its size and what is in it, load to the first
// complete setup screen, key to painted frame, and the cost of an idle page at a prompt.
// Usage: node bench/web_bench.mjs build/web/pocketchanger.html
import {readFileSync} from 'node:fs';
import {pathToFileURL} from 'node:url';
import {launchBrowser} from '../tests/web/browser.mjs';
import {tapAndKeyToPaint, tapReport} from './tap_latency.mjs';

const pagePath = process.argv[2];
const url = pathToFileURL(pagePath).href;
const LOADS = 10;
const KEYS = 200;
const IDLE_MS = 3000;

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

function sizes() {
  const html = readFileSync(pagePath, 'latin1');
  // The longest base64 data address is the WebAssembly module.
  const wasmBase64 = Math.max(0, ...[...html.matchAll(
    /data:application\/octet-stream;base64,([A-Za-z0-9+/=]*)/g)].map((m) => m[1].length));
  const scripts = [...html.matchAll(/<script[^>]*>([\s\S]*?)<\/script>/g)]
    .reduce((total, m) => total + m[1].length, 0);
  return {total: html.length, wasmBase64, wasmBytes: Math.floor(wasmBase64 * 3 / 4),
    script: scripts - wasmBase64, rest: html.length - scripts};
}

const setupShown = () => {
  const p = window.pocketchanger;
  return p && p.screen().rows[11].startsWith('How many players') && p.timing().paints > 0;
};

async function loadTimes(browser) {
  const times = [];
  for (let i = 0; i < LOADS; i++) {
    const page = await browser.newPage();
    await page.goto(url);
    await page.waitForFunction(setupShown, {polling: 5});
    // The paint that showed the setup screen is the last one: nothing changes after it.
    times.push(await page.evaluate(() => window.pocketchanger.timing().lastPaint));
    await page.close();
  }
  return times;
}

async function keyToPaint(page) {
  await page.keyboard.press('1');
  await page.keyboard.press('Enter');  // the winning-amount field
  const delays = [];
  for (let i = 0; i < KEYS; i++) {
    const before = await page.evaluate(() => window.pocketchanger.timing().paints);
    await page.keyboard.press(i % 2 ? 'Backspace' : '5');
    await page.waitForFunction((n) => window.pocketchanger.timing().paints > n, {polling: 'raf'},
      before);
    const t = await page.evaluate(() => window.pocketchanger.timing());
    delays.push(t.lastPaint - t.lastKey);
  }
  return delays;
}

async function idle(page, label) {
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const metric = async () => {
    const {metrics} = await session.send('Performance.getMetrics');
    const get = (name) => metrics.find((m) => m.name === name).value;
    return {task: get('TaskDuration'), script: get('ScriptDuration')};
  };
  await new Promise((done) => setTimeout(done, 500));
  const before = await metric();
  const paintsBefore = await page.evaluate(() => window.pocketchanger.timing().paints);
  await new Promise((done) => setTimeout(done, IDLE_MS));
  const after = await metric();
  const t = await page.evaluate(() => window.pocketchanger.timing());
  return {label, cpuPercent: 100 * (after.task - before.task) / (IDLE_MS / 1000),
    scriptMs: 1000 * (after.script - before.script), paints: t.paints - paintsBefore,
    blinkTimer: t.blinkTimer};
}

const browser = await launchBrowser();
const size = sizes();
const loads = await loadTimes(browser);
const page = await browser.newPage();
await page.goto(url);
await page.waitForFunction(setupShown, {polling: 5});
const idleSetup = await idle(page, 'setup prompt');
const delays = await keyToPaint(page);
const idleField = await idle(page, 'winning-amount field, cursor shown');
const taps = await tapAndKeyToPaint(browser, url);
await browser.close();

const kib = (n) => (n / 1024).toFixed(1) + ' KiB';
console.log('== web page');
console.log(`size: ${kib(size.total)} in one file (goal under 1024 KiB): WebAssembly ` +
  `${kib(size.wasmBase64)} as base64 (${kib(size.wasmBytes)} binary), script ` +
  `${kib(size.script)}, the rest ${kib(size.rest)}`);
console.log(`load to the first complete setup screen, ${LOADS} loads: median ` +
  `${percentile(loads, 0.5).toFixed(1)} ms, slowest ${Math.max(...loads).toFixed(1)} ms`);
console.log(`key to painted frame, ${KEYS} keys: median ${percentile(delays, 0.5).toFixed(2)} ms,` +
  ` p99 ${percentile(delays, 0.99).toFixed(2)} ms (goal within one frame, 16.7 ms: ` +
  `median ${(percentile(delays, 0.5) / 16.7).toFixed(2)} of it, p99 ` +
  `${(percentile(delays, 0.99) / 16.7).toFixed(2)})`);
for (const r of [idleSetup, idleField]) {
  console.log(`idle ${IDLE_MS / 1000} s at the ${r.label}: ${r.cpuPercent.toFixed(2)} % of a ` +
    `core, script ${r.scriptMs.toFixed(2)} ms, ${r.paints} frames painted, blink timer ` +
    `${r.blinkTimer ? 'running' : 'off'} (goal: no frame, no timer)`);
}
console.log(tapReport(taps));
