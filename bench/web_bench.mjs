// SPDX-License-Identifier: GPL-3.0-or-later
// The page's figures in headless Chromium, each beside a floor page that the bench writes
// itself (80x25 text on a canvas, one cell changed on a key), runs interleaved: size and its
// split, load to the first complete screen, key to the end of the frame that shows it, canvas
// calls, the idle page at a prompt and at the blinking win screen, memory after a whole game,
// and a backlog of queued keys.
// Usage: node bench/web_bench.mjs build/web/pocketchanger.html [--load-only]
// (--load-only: the load figure alone, to measure a change to the page's start quickly)
import {mkdtempSync, readFileSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {launchBrowser} from '../tests/web/browser.mjs';
import {fixClock, watchCanvas} from '../tests/web/page_probes.mjs';
import {pageSize} from '../tests/web/page_size.mjs';
import {tapAndKeyToPaint, tapReport} from './tap_latency.mjs';

const pagePath = process.argv[2];
const loadOnly = process.argv.includes('--load-only');
const url = pathToFileURL(pagePath).href;
const LOADS = 10;
const KEYS = 200;
const IDLE_MS = 3000;
const BACKLOGS = [32768, 1048576];

// The floor: the least a page can do to show 80x25 text and change a cell on a key, and to
// blink 18 cells at the pace the game blinks.
const FLOOR = `<!doctype html><html><head><meta charset="utf-8"><title>floor</title>
<style>html,body{margin:0;background:#000}</style></head><body>
<canvas id="screen" width="720" height="400"></canvas><script>
'use strict';
const context = document.getElementById('screen').getContext('2d', {alpha: false});
const rows = [];
for (let r = 0; r < 25; r++) rows.push((r === 11 ? 'How many players in this game (1-4)?' : '').padEnd(80));
window.floor = {paints: 0, shown: 0};
context.font = '14px monospace';
function cell(r, c, text, shown) {
  context.fillStyle = '#000';
  context.fillRect(c * 9, r * 16, 9, 16);
  if (!shown) return;
  context.fillStyle = '#aaa';
  context.fillText(text, c * 9, r * 16 + 12);
}
requestAnimationFrame(() => {
  context.fillStyle = '#000';
  context.fillRect(0, 0, 720, 400);
  context.fillStyle = '#aaa';
  rows.forEach((row, r) => context.fillText(row, 0, r * 16 + 12));
  floor.paints++;
  floor.shown = performance.now();
});
let typed = 0;
addEventListener('keydown', (event) => {
  event.preventDefault();
  cell(12, typed++ % 80, event.key.length === 1 ? event.key : ' ', true);
  floor.paints++;
});
floor.blink = () => {
  let hidden = false;
  setInterval(() => {
    hidden = !hidden;
    for (let c = 0; c < 18; c++) cell(20, 30 + c, 'W', !hidden);
    floor.paints++;
  }, 500);
};
</script></body></html>`;

// In both pages before their own script: timer and frame callbacks, and each key's time to
// the end of the frame that shows it.
function instrument() {
  const count = {timers: 0, frames: 0, keyFrames: []};
  globalThis.benchCount = count;
  const realTimeout = setTimeout;
  const realFrame = requestAnimationFrame;
  for (const name of ['setTimeout', 'setInterval']) {
    const real = globalThis[name];
    globalThis[name] = (callback, ...rest) => real((...args) => {
      count.timers++;
      return callback(...args);
    }, ...rest);
  }
  globalThis.requestAnimationFrame = (callback) => realFrame((time) => {
    count.frames++;
    return callback(time);
  });
  const paints = () => (globalThis.pocketchanger ? pocketchanger.timing().paints : floor.paints);
  // A frame callback asked for in the keydown runs before the page paints in that frame; a
  // task posted from it runs once the frame is done.
  addEventListener('keydown', (event) => {
    const start = event.timeStamp;
    const before = paints();
    const check = () => realFrame(() => realTimeout(() => {
      if (paints() > before) count.keyFrames.push(performance.now() - start);
      else check();
    }, 0));
    check();
  }, true);
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}
const median = (values) => percentile(values, 0.5);
const ratio = (a, b) => (b > 0 ? (a / b).toFixed(2) + ' x' : '-');

function sizes(html) {
  const wasmBase64 = Math.max(0, ...[...html.matchAll(
    /data:application\/octet-stream;base64,([A-Za-z0-9+/=]*)/g)].map((m) => m[1].length));
  const scripts = [...html.matchAll(/<script[^>]*>([\s\S]*?)<\/script>/g)]
    .reduce((total, m) => total + m[1].length, 0);
  return {...pageSize(html), wasmBase64, wasmBytes: Math.floor(wasmBase64 * 3 / 4),
    script: scripts - wasmBase64,
    rest: html.length - scripts};
}

const folder = mkdtempSync(join(tmpdir(), 'pocket-web-bench-'));
const floorPath = join(folder, 'floor.html');
writeFileSync(floorPath, FLOOR);
const floorUrl = pathToFileURL(floorPath).href;

const browser = await launchBrowser();

async function open(address) {
  const page = await browser.newPage();
  await page.setViewport({width: 1024, height: 640});
  await page.evaluateOnNewDocument(instrument);
  // The page's clock fixed, as in the tests, so that a whole game is the same on every run.
  await page.evaluateOnNewDocument(fixClock, new Date(2026, 11, 22, 12, 0, 0).getTime());
  await page.evaluateOnNewDocument(watchCanvas, false);
  await page.goto(address);
  // Polled in the page every 5 ms while it loads: the page's screen record (2,000 cells) is
  // built only once it has painted, so that the poll takes no more from its load than the
  // floor's does from the floor's.
  await page.waitForFunction(() => (globalThis.pocketchanger ?
    pocketchanger.timing().paints > 0 && pocketchanger.status().waiting &&
      pocketchanger.screen().rows[11].startsWith('How many players') :
    floor.paints > 0), {polling: 5});
  return page;
}

const shownAt = (page) => page.evaluate(() => (globalThis.pocketchanger ?
  pocketchanger.timing().lastPaint : floor.shown));

async function loadTimes() {
  const ours = [];
  const floor = [];
  for (let i = 0; i < LOADS; i++) {
    for (const [address, into] of [[url, ours], [floorUrl, floor]]) {
      const page = await open(address);
      into.push(await shownAt(page));
      await page.close();
    }
  }
  return {ours, floor};
}

// Keys one at a time, each once the last one's frame is done; gives each key's time and
// canvas calls.
async function keyFrames(page, count, keyOf) {
  const frames = [];
  const calls = [];
  await page.bringToFront();  // a tab behind another gets no frames
  for (let i = 0; i < count; i++) {
    const before = await page.evaluate(() => ({n: benchCount.keyFrames.length,
      calls: pocketCanvasUse.calls}));
    await page.keyboard.press(keyOf(i));
    await page.waitForFunction((n) => benchCount.keyFrames.length > n, {polling: 'raf'},
      before.n);
    const after = await page.evaluate(() => ({frame: benchCount.keyFrames.at(-1),
      calls: pocketCanvasUse.calls}));
    frames.push(after.frame);
    calls.push(after.calls - before.calls);
  }
  return {frames, calls};
}

async function idle(page) {
  await page.bringToFront();
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const metric = async () => {
    const {metrics} = await session.send('Performance.getMetrics');
    const get = (name) => metrics.find((m) => m.name === name).value;
    return {task: get('TaskDuration'), script: get('ScriptDuration')};
  };
  const counts = () => page.evaluate(() => ({timers: benchCount.timers,
    frames: benchCount.frames, calls: pocketCanvasUse.calls,
    paints: globalThis.pocketchanger ? pocketchanger.timing().paints : floor.paints}));
  await new Promise((done) => setTimeout(done, 500));
  const before = {...await metric(), ...await counts()};
  await new Promise((done) => setTimeout(done, IDLE_MS));
  const after = {...await metric(), ...await counts()};
  await session.detach();
  return {taskMs: 1000 * (after.task - before.task), scriptMs: 1000 * (after.script - before.script),
    timers: after.timers - before.timers, frames: after.frames - before.frames,
    paints: after.paints - before.paints, calls: after.calls - before.calls};
}

// A whole game to the win screen, through the page's own key path: one player to $20, then
// roll, answer, move on, as the recorded game of the terminal benchmarks does.
async function playToTheWin(page) {
  await page.bringToFront();
  return page.evaluate(async () => {
    let wake = null;
    pocketHooks.on('settled', () => wake && wake());
    const settled = () => new Promise((done) => {
      if (pocketchanger.status().waiting) done();
      else wake = done;
    });
    const blinking = () => pocketchanger.screen().cells.flat().some((c) => c.blink);
    const press = async (key) => {
      pocketHooks.pressKey({key, code: ''});
      await settled();
    };
    const type = async (text) => {
      pocketHooks.typeText(text);
      await settled();
    };
    await type('120');
    await press('Enter');
    await type('yyyBench');
    await press('Enter');
    let cycles = 0;
    while (!blinking() && cycles < 5000) {
      await press('Enter');
      if (blinking()) break;
      await type('123');
      await press('Enter');
      cycles++;
    }
    return {won: blinking(), cycles,
      blinkingCells: pocketchanger.screen().cells.flat().filter((c) => c.blink).length};
  });
}

async function memory(page) {
  const session = await page.createCDPSession();
  await session.send('HeapProfiler.collectGarbage');
  await session.send('Performance.enable');
  const {metrics} = await session.send('Performance.getMetrics');
  await session.detach();
  const heap = metrics.find((m) => m.name === 'JSHeapUsedSize');
  return {heap: heap ? heap.value : NaN,
    wasm: await page.evaluate(() => (globalThis.wasmMemory ? wasmMemory.buffer.byteLength : 0))};
}

// Keys queued at once at the player-count prompt (which takes none of them), then Esc: the
// time to the end of the run, and the longest the page went without running its own tasks.
async function backlog(count) {
  const page = await open(url);
  await page.bringToFront();
  const result = await page.evaluate(async (n) => {
    let longest = 0;
    let last = performance.now();
    let draining = true;
    const tick = () => {
      const now = performance.now();
      longest = Math.max(longest, now - last);
      last = now;
      if (draining) setTimeout(tick, 0);
    };
    pocketHooks.typeText('x'.repeat(n));
    pocketHooks.pressKey({key: 'Escape', code: 'Escape'});
    const start = performance.now();
    last = start;
    setTimeout(tick, 0);
    await new Promise((done) => {
      const check = () => (pocketchanger.status().ended ? done() : setTimeout(check, 5));
      check();
    });
    draining = false;
    return {ms: performance.now() - start, longest};
  }, count);
  await page.close();
  return {count, ...result};
}

const stage = (name) => process.stderr.write(`web_bench: ${name}\n`);
const html = readFileSync(pagePath, 'latin1');
const size = sizes(html);
const floorSize = sizes(FLOOR);
stage('loads');
const loads = await loadTimes();
const loadLine = () => `load to the first complete screen, ${LOADS} loads each, interleaved: ` +
  `median ` +
  `${median(loads.ours).toFixed(1)} ms (slowest ${Math.max(...loads.ours).toFixed(1)}), floor ` +
  `${median(loads.floor).toFixed(1)} ms (slowest ${Math.max(...loads.floor).toFixed(1)}): ` +
  `${ratio(median(loads.ours), median(loads.floor))} (goal <= 1.5 x)`;
if (loadOnly) {
  console.log(loadLine());
  await browser.close();
  process.exit(0);
}
stage('idle at the prompt');

const ours = await open(url);
const floor = await open(floorUrl);
const idleOurs = await idle(ours);
const idleFloor = await idle(floor);
await ours.bringToFront();
await ours.keyboard.press('1');
await ours.keyboard.press('Enter');  // the winning-amount field
await ours.waitForFunction(() => pocketchanger.status().waiting);
await ours.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done))));
stage('keys');
const oursKeys = {frames: [], calls: []};
const floorKeys = {frames: [], calls: []};
// Interleaved in rounds, so that both see the same load on the machine.
for (let round = 0; round < 5; round++) {
  for (const [page, into] of [[ours, oursKeys], [floor, floorKeys]]) {
    const got = await keyFrames(page, KEYS / 5, (i) => (i % 2 ? 'Backspace' : '5'));
    into.frames.push(...got.frames);
    into.calls.push(...got.calls);
  }
}
const idleField = await idle(ours);
await ours.close();

stage('a whole game');
const game = await open(url);
const beforeGame = await memory(game);
const played = await playToTheWin(game);
const afterGame = await memory(game);
stage('idle at the win screen');
const blinkOurs = await idle(game);
await floor.evaluate(() => floor.blink());
const blinkFloor = await idle(floor);
await game.close();
await floor.close();

stage('backlogs');
const backlogs = [];
for (const count of BACKLOGS) backlogs.push(await backlog(count));
stage('taps');
const taps = await tapAndKeyToPaint(browser, url);
await browser.close();

const kib = (n) => (n / 1024).toFixed(1) + ' KiB';
const mib = (n) => (n / 1048576).toFixed(2) + ' MiB';
console.log('== web page, beside the floor page (80x25 text on a canvas, one cell a key)');
console.log(`size: ${kib(size.total)} (${kib(size.gzip)} gzipped): WebAssembly ` +
  `${kib(size.wasmBase64)} as base64 (${kib(size.wasmBytes)} deflated), script ` +
  `${kib(size.script)}, the rest ${kib(size.rest)}; floor ${kib(floorSize.total)} ` +
  `(${kib(floorSize.gzip)} gzipped); goals <= 150 KiB and <= 60 KiB gzipped`);
console.log(loadLine());
console.log(`key to the end of the frame that shows it, ${KEYS} keys each, interleaved: median ` +
  `${median(oursKeys.frames).toFixed(2)} ms, p99 ${percentile(oursKeys.frames, 0.99).toFixed(2)}` +
  ` ms; floor median ${median(floorKeys.frames).toFixed(2)} ms, p99 ` +
  `${percentile(floorKeys.frames, 0.99).toFixed(2)} ms: ` +
  `${ratio(median(oursKeys.frames), median(floorKeys.frames))} and ` +
  `${ratio(percentile(oursKeys.frames, 0.99), percentile(floorKeys.frames, 0.99))}`);
console.log(`canvas calls a key (a digit, then Backspace): median ${median(oursKeys.calls)}, ` +
  `most ${Math.max(...oursKeys.calls)}; floor ${median(floorKeys.calls)} (goal <= 40)`);
const idleLine = (label, r, f) => console.log(`idle ${IDLE_MS / 1000} s ${label}: tasks ` +
  `${r.taskMs.toFixed(2)} ms, script ${r.scriptMs.toFixed(2)} ms, ${r.timers} timer calls, ` +
  `${r.frames} frame callbacks, ${r.paints} paints, ${r.calls} canvas calls` +
  (f ? `; floor tasks ${f.taskMs.toFixed(2)} ms, script ${f.scriptMs.toFixed(2)} ms, ` +
    `${f.timers} timer calls, ${f.frames} frame callbacks, ${f.paints} paints, ${f.calls} ` +
    `canvas calls: tasks ${ratio(r.taskMs, f.taskMs)}, script ${ratio(r.scriptMs, f.scriptMs)}` :
    ''));
idleLine('at the setup prompt', idleOurs, idleFloor);
idleLine('in the winning-amount field, cursor shown', idleField);
console.log(`whole game: ${played.won ? 'won' : 'NOT won'} after ${played.cycles} turns, ` +
  `${played.blinkingCells} blinking cells`);
idleLine(`at the blinking win screen (${played.blinkingCells} cells; floor 18)`, blinkOurs,
  blinkFloor);
console.log(`canvas calls a blinking cell a blink: ` +
  `${(blinkOurs.calls / Math.max(1, blinkOurs.paints) / Math.max(1, played.blinkingCells))
    .toFixed(2)} (goal <= 4)`);
console.log(`memory: after load JS heap ${mib(beforeGame.heap)}, WebAssembly ` +
  `${mib(beforeGame.wasm)}; after a whole game JS heap ${mib(afterGame.heap)}, WebAssembly ` +
  `${mib(afterGame.wasm)} (goal <= 4 MiB)`);
for (const b of backlogs) {
  console.log(`backlog: ${b.count} keys queued, then Esc: ended in ${b.ms.toFixed(0)} ms, ` +
    `${(1000 * b.ms / b.count).toFixed(2)} us a key; longest the page waited for its turn ` +
    `${b.longest.toFixed(1)} ms`);
}
const [small, large] = backlogs;
console.log(`backlog per key, ${large.count} against ${small.count}: ` +
  `${ratio(large.ms / large.count, small.ms / small.count)} (goal <= 2 x)`);
console.log(tapReport(taps));
