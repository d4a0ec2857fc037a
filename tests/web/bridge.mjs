// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the page in the system's Chromium for a test written in C++: one command a line on
// standard input, one answer (ending in a line "end") on standard output.
//   keys NAME...   tmux-style key names: Enter, BSpace, Left, C-c, M-a, F1, or one character
//   text TEXT      each character one key
//   screen         the grid: 25 rows of text, 25 rows of colours in hex, the cursor, and
//                  "ended fault blink-timer bells text" of the page beside it
//   click          a click on the page
//   script CODE    runs the code in the page, for faults the game itself never makes
//   layout W H     resizes the window; answers the grid's box and the canvas's pixels
//   requests       every address the page has asked for
//   joins          box lines that meet across a cell edge, and how many of them show a gap
//   canvas         the calls on the grid's canvas since the last `canvas`, and how many of all
//                  so far drew text or set a font
//   blink          waits for the next frame that the blink alone paints: its canvas calls,
//                  and the cells that blink
//   pixels         a digest of the grid's pixels, and how many of them are not black
//   value EXPR     the value of the expression in the page, as JSON, once the game has taken
//                  what it may have sent
//   open           (re)opens the page, with the clock fixed as below
//   touch W H R    opens the page again as a touch device of that window and pixel ratio
//   turn W H       turns or resizes the touch device without opening the page again
//   tap KEY...     taps the touch panel's button for each key, by its data-key, or by
//                  "action:" and its data-action for a control that sends no key
//   tapgrid        taps the middle of the grid
//   mouse KEY...   clicks the touch panel's button for each key with the mouse, named as by tap
//   insert TEXT    taps the panel's keyboard key and inserts the text as an on-screen
//                  keyboard does, with no key event
//   compose TEXT   the same, the text composed first as an input method does
//   composehere TEXT  composes the text into whatever has the focus, with no tap
//   touchtext TEXT taps each character's key where the panel has one for all, else inserts
//   panel          the window, the grid's box and every panel button shown: data-key or
//                  data-action, box, accessible name and label
//   keyevents      how many keydown events the page has seen
//   waits          the kinds of wait the touch panel has keys for
//   serve          opens the page from a static web server of this machine's, which has the
//                  page alone; the requests listed from then on are only those of this load
//   file PATH      opens the page file at PATH in place of the page
//   site DIR       serves the folder DIR on 127.0.0.1, opens its index and waits until its
//                  service worker controls the page
//   offline        stops the site's server
//   reload         loads the page again
//   installability what Chromium says stops it installing the page as an app, one a line
//   awaited CODE   the value of the expression CODE in the page, awaited, as JSON
// Arguments: the page's path, then optionally a local start time (ms since the epoch): the
// page's clock then starts there and moves 10 ms at every reading, like the tests' own clock;
// "" for none. Then optionally "no-text": the canvas then draws no text and takes no font.
import {readFile} from 'node:fs/promises';
import {createServer} from 'node:http';
import {basename} from 'node:path';
import {createInterface} from 'node:readline';
import {pathToFileURL} from 'node:url';
import {launchBrowser} from './browser.mjs';
import {fixClock, watchCanvas} from './page_probes.mjs';
import {serveFolder} from './site_server.mjs';

const [pagePath, clockStart, textOption] = process.argv.slice(2);
const browser = await launchBrowser();
const page = await browser.newPage();
await page.setViewport({width: 1024, height: 640});
page.on('error', (error) => process.stderr.write(`page crashed: ${error.message}\n`));
page.on('pageerror', (error) => process.stderr.write(`page error: ${error.message}\n`));
if (clockStart) await page.evaluateOnNewDocument(fixClock, Number(clockStart));
await page.evaluateOnNewDocument(watchCanvas, textOption === 'no-text');

// Every keydown the page sees, so that a test can show it played with none.
await page.evaluateOnNewDocument(() => {
  window.keydownsSeen = 0;
  window.addEventListener('keydown', () => { window.keydownsSeen++; }, true);
});

const requested = [];
page.on('request', (request) => requested.push(request.url()));

const NAMES = {BSpace: 'Backspace', Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp',
  Down: 'ArrowDown', PPage: 'PageUp', NPage: 'PageDown', IC: 'Insert', DC: 'Delete',
  Space: ' '};
const MODIFIERS = {'C-': 'Control', 'M-': 'Alt', 'S-': 'Shift'};

// The game has taken every key sent and waits for the next, or the run has ended.
async function settled() {
  await page.waitForFunction(() => {
    const status = window.pocketchanger && window.pocketchanger.status();
    return status && (status.waiting || status.ended || status.fault);
  }, {polling: 10, timeout: 15000}).catch(() => {});
  // A frame painted for what the game showed last.
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
}

async function press(name) {
  const held = [];
  let rest = name;
  while (rest.length > 2 && MODIFIERS[rest.slice(0, 2)]) {
    held.push(MODIFIERS[rest.slice(0, 2)]);
    rest = rest.slice(2);
  }
  const key = NAMES[rest] || rest;
  for (const modifier of held) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  for (const modifier of held.reverse()) await page.keyboard.up(modifier);
}

async function screenLines() {
  const {screen, status, timing} = await page.evaluate(() => ({
    screen: window.pocketchanger.screen(), status: window.pocketchanger.status(),
    timing: window.pocketchanger.timing()}));
  const hex = (cell) => (cell.fg | cell.bg << 4 | (cell.blink ? 128 : 0))
    .toString(16).padStart(2, '0');
  const c = screen.cursor;
  return [...screen.rows, ...screen.cells.map((row) => row.map(hex).join('')),
    `${c.row} ${c.column} ${c.visible ? 1 : 0} ${c.shape}`,
    [status.ended ? 1 : 0, status.fault ? 1 : 0, timing.blinkTimer ? 1 : 0, status.bells,
      status.text].join(' ')];
}

// In the page: for every two neighbouring cells whose box lines meet at their shared edge,
// whether some line of pixels crosses that edge in the foreground on both sides.
function lineJoins() {
  const ARMS = {right: '─┌└├┬┴┼', left: '─┐┘┤┬┴┼', down: '│┌┐├┤┬┼', up: '│└┘├┤┴┼'};
  const canvas = document.getElementById('screen');
  const w = canvas.width / 80;
  const h = canvas.height / 25;
  const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const screen = window.pocketchanger.screen();
  const glyph = (r, c) => [...screen.rows[r]][c];
  // Any colour but the cell's background counts as ink.
  const ink = (x, y, r, c) => {
    const i = 4 * (y * canvas.width + x);
    return pixels[i] + pixels[i + 1] + pixels[i + 2] > 0 && screen.cells[r][c].bg === 0;
  };
  let pairs = 0;
  let gaps = 0;
  for (let r = 0; r < 25; r++) {
    for (let c = 0; c < 80; c++) {
      if (c < 79 && ARMS.right.includes(glyph(r, c)) && ARMS.left.includes(glyph(r, c + 1))) {
        pairs++;
        const x = (c + 1) * w;
        let joined = false;
        for (let y = r * h; y < (r + 1) * h; y++) {
          joined = joined || (ink(x - 1, y, r, c) && ink(x, y, r, c + 1));
        }
        gaps += joined ? 0 : 1;
      }
      if (r < 24 && ARMS.down.includes(glyph(r, c)) && ARMS.up.includes(glyph(r + 1, c))) {
        pairs++;
        const y = (r + 1) * h;
        let joined = false;
        for (let x = c * w; x < (c + 1) * w; x++) {
          joined = joined || (ink(x, y - 1, r, c) && ink(x, y, r + 1, c));
        }
        gaps += joined ? 0 : 1;
      }
    }
  }
  return `${pairs} ${gaps}`;
}

// The digest and ink of the grid's pixels.
function pixelDigest() {
  const canvas = document.getElementById('screen');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let hash = 2166136261;
  let ink = 0;
  for (let i = 0; i < data.length; i += 4) {
    const pixel = data[i] << 16 | data[i + 1] << 8 | data[i + 2];
    ink += pixel ? 1 : 0;
    hash = Math.imul(hash ^ pixel, 16777619) >>> 0;
  }
  return `${hash} ${ink} ${canvas.width}x${canvas.height}`;
}

// The next frame painted without a key, and the calls it made.
async function blinkFrame() {
  return page.evaluate(async () => {
    const paints = window.pocketchanger.timing().paints;
    pocketCanvasUse.calls = 0;
    while (window.pocketchanger.timing().paints === paints) {
      await new Promise((done) => requestAnimationFrame(done));
    }
    const blinking = window.pocketchanger.screen().cells.flat().filter((c) => c.blink).length;
    return `${pocketCanvasUse.calls} ${blinking}`;
  });
}

async function open() {
  await page.goto(pathToFileURL(pagePath).href);
  await settled();
}

async function serve() {
  const name = '/' + basename(pagePath);
  const server = createServer(async (request, response) => {
    if (request.url !== name) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': 'text/html'}).end(await readFile(pagePath));
  });
  server.unref();
  await new Promise((listening) => server.listen(0, '127.0.0.1', listening));
  requested.length = 0;
  // Until the network is quiet, so that what the browser asks for after the load counts too.
  await page.goto(`http://127.0.0.1:${server.address().port}${name}`,
    {waitUntil: 'networkidle0'});
  await settled();
}

let touchRatio = 1;

// A key by its data-key, or a control that sends no key by "action:" and its data-action.
function panelButton(key) {
  const selector = key.startsWith('action:') ? `[data-action="${key.slice(7)}"]` :
    `[data-key="${key}"]`;
  return page.waitForSelector(`#touch-panel button${selector}`, {visible: true, timeout: 5000});
}

async function tapButton(key) {
  await (await panelButton(key)).tap();
  await settled();
}

// The panel's keyboard key, then text as an on-screen keyboard or input method gives it.
async function insertText(text, composed, tapFirst = true) {
  if (tapFirst) await tapButton('Keyboard');
  const session = await page.createCDPSession();
  if (composed) {
    await session.send('Input.imeSetComposition',
      {text, selectionStart: text.length, selectionEnd: text.length});
  }
  await session.send('Input.insertText', {text});
  await session.detach();
}

// In the page: the window, the grid and the panel's buttons as lines of text.
function panelLines() {
  const box = (element) => {
    const r = element.getBoundingClientRect();
    return [r.left, r.top, r.width, r.height].join(' ');
  };
  const lines = [`window ${innerWidth} ${innerHeight}`,
    `grid ${box(document.getElementById('screen'))}`];
  for (const button of document.querySelectorAll('#touch-panel button')) {
    if (!button.getClientRects().length) continue;
    const name = button.getAttribute('aria-label') || button.textContent;
    lines.push(`button ${button.dataset.key || button.dataset.action} ${box(button)}|${name}|` +
      button.textContent);
  }
  return lines;
}

let siteServer = null;

async function stopSite() {
  if (siteServer) await siteServer.stop();
  siteServer = null;
}

async function site([folder]) {
  await stopSite();
  siteServer = await serveFolder(folder);
  // The tests' own fetches (the manifest, the page through the service worker) are not the
  // page's, whose policy allows it none: tests/web/policy plays the site under its policy.
  await page.setBypassCSP(true);
  await page.goto(siteServer.url);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
    {polling: 50, timeout: 20000});
}

async function installabilityErrors() {
  const client = await page.createCDPSession();
  const {installabilityErrors} = await client.send('Page.getInstallabilityErrors');
  await client.detach();
  return installabilityErrors.map((error) => [error.errorId,
    ...error.errorArguments.map((argument) => `${argument.name}=${argument.value}`)].join(' '));
}

const commands = {
  open,
  async touch([width, height, ratio]) {
    touchRatio = Number(ratio);
    await page.setViewport({width: Number(width), height: Number(height),
      deviceScaleFactor: touchRatio, hasTouch: true, isMobile: true});
    await open();
  },
  async turn([width, height]) {
    await page.setViewport({width: Number(width), height: Number(height),
      deviceScaleFactor: touchRatio, hasTouch: true, isMobile: true});
  },
  async tap(args) {
    for (const key of args) await tapButton(key);
  },
  async mouse(args) {
    for (const key of args) {
      await (await panelButton(key)).click();
      await settled();
    }
  },
  async tapgrid() {
    const box = await (await page.$('#screen')).boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  },
  async insert(args, line) {
    await insertText(line.slice('insert '.length), false);
  },
  async compose(args, line) {
    await insertText(line.slice('compose '.length), true);
  },
  async composehere(args, line) {
    await insertText(line.slice('composehere '.length), true, false);
  },
  async touchtext(args, line) {
    const text = line.slice('touchtext '.length);
    const tappable = await page.evaluate((characters) => characters.every((c) =>
      [...document.querySelectorAll(`#touch-panel button[data-key="${c}"]`)]
        .some((b) => b.getClientRects().length)), [...text]);
    if (!tappable) {
      await insertText(text, false);
      return;
    }
    for (const character of text) await tapButton(character);
  },
  serve,
  site,
  offline: stopSite,
  async file([path]) {
    await page.goto(pathToFileURL(path).href);
  },
  async reload() {
    await page.reload();
  },
  async keys(args) {
    for (const name of args) await press(name);
  },
  async text(args, line) {
    for (const character of line.slice('text '.length)) await page.keyboard.press(character);
  },
  async click() {
    await page.mouse.click(10, 10);
  },
  async script(args, line) {
    await page.evaluate(line.slice('script '.length));
  },
  async layout([width, height]) {
    await page.setViewport({width: Number(width), height: Number(height)});
  },
};

await open();
const answer = (lines) => process.stdout.write([...lines, 'end'].join('\n') + '\n');
for await (const line of createInterface({input: process.stdin})) {
  const [command, ...args] = line.split(' ');
  try {
    if (command === 'screen') {
      answer(await screenLines());
      continue;
    }
    const queries = {
      canvas: () => page.evaluate(() => {
        const use = pocketCanvasUse;
        const calls = use.calls;
        use.calls = 0;
        return `${calls} ${use.text}`;
      }),
      blink: blinkFrame,
      pixels: () => page.evaluate(pixelDigest),
      value: async () => {
        const value = await page.evaluate((code) => JSON.stringify(eval(code)),
          line.slice('value '.length));
        await settled();
        return value;
      },
    };
    if (queries[command]) {
      answer([await queries[command]()]);
      continue;
    }
    if (command === 'joins') {
      answer([await page.evaluate(lineJoins)]);
      continue;
    }
    if (command === 'panel') {
      answer(await page.evaluate(panelLines));
      continue;
    }
    if (command === 'waits') {
      answer(await page.evaluate(() => Object.keys(pocketTouch.waits)));
      continue;
    }
    if (command === 'keyevents') {
      answer([String(await page.evaluate(() => window.keydownsSeen))]);
}

    if (command === 'installability') {
      answer(['ok', ...await installabilityErrors()]);
      continue;
    }
    if (command === 'awaited') {
      const code = line.slice('awaited '.length);
      answer([JSON.stringify(await page.evaluate(`(async () => (${code}))()`))]);
      continue;
    }
    if (command === 'requests') {
      answer(['ok', ...requested]);
      continue;
    }
    if (command === 'layout') {
      await commands.layout(args);
      await settled();
      answer([await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const box = canvas.getBoundingClientRect();
        return [box.left, box.top, box.width, box.height, canvas.width, canvas.height,
          innerWidth, innerHeight, devicePixelRatio].join(' ');
      })]);
      continue;
    }
    await commands[command](args, line);
    await settled();
    answer(['ok']);
  } catch (error) {
    answer([`error ${error.message.split('\n')[0]}`]);
  }
}
await stopSite();
await browser.close();
