// SPDX-License-Identifier: GPL-3.0-or-later
// The page as a blind pupil meets it: Orca in its default settings and Chromium under a
// private Xvfb, keys sent as X key events, and Orca's debug log read back as what it speaks.
import {execFile, spawn} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync, mkdirSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {promisify} from 'node:util';
import puppeteer from 'puppeteer-core';
import {chromiumPath} from '../browser.mjs';
import {fixClock} from '../page_probes.mjs';

const run = promisify(execFile);
// Orca's speech: "HH:MM:SS.micro - SPEECH OUTPUT: 'text'" and then the voice, a text of
// several lines going on over lines indented by 18 blanks.
const SPEECH_START = /^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '/;
const SPEECH_END = /^(.*?)'(?: voice=\w+)?\s*(?:[{[].*)?$/s;
const GOES_ON = ' '.repeat(18);
const START_PAGE = 'data:text/html,<title>Starting</title>';
const POLL_MS = 25;

function waitFor(what, check, timeoutMs) {
  return new Promise((resolve, reject) => {
    const deadline = Date.now() + timeoutMs;
    (function poll() {
      let value;
      try {
        value = check();
      } catch (error) {
        reject(error);
        return;
      }
      if (value) resolve(value);
      else if (Date.now() > deadline) reject(new Error(`timed out waiting for ${what}`));
      else setTimeout(poll, POLL_MS);
    })();
  });
}

// A child that the session ends with it; its own process group, so that what it started ends
// too.
function started(processes, command, args, options) {
  const child = spawn(command, args, {detached: true, ...options});
  child.on('error', () => {});
  processes.push(child);
  return child;
}

function stop(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  try {
    process.kill(-child.pid, 'SIGTERM');
  } catch {
    // Already gone.
  }
}

// Xvfb on the first free display, as it chooses one itself and writes its number.
function startX(processes) {
  const x = started(processes, 'Xvfb', ['-displayfd', '3', '-screen', '0', '1280x800x24',
    '-nolisten', 'tcp'], {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
  return new Promise((resolve, reject) => {
    let written = '';
    const timer = setTimeout(() => reject(new Error('Xvfb gave no display')), 20000);
    x.stdio[3].on('data', (data) => {
      written += data;
      if (!written.includes('\n')) return;
      clearTimeout(timer);
      resolve(`:${written.trim()}`);
    });
    x.on('exit', (code) => reject(new Error(`Xvfb ended (${code})`)));
  });
}

// Orca finds another Orca of the same user by its process name and then will not start: in
// a process namespace of its own it sees none of the others that engineers or tests run.
function orcaCommand(prefs, log) {
  const orca = ['orca', '--user-prefs', prefs, '--debug-file', log];
  if (process.getuid?.() !== 0) return orca;
  return ['unshare', '--pid', '--fork', '--mount-proc', ...orca];
}

// The X names of the keys the tests press, by their KeyboardEvent names.
const X_KEYS = {'Enter': 'Return', 'Backspace': 'BackSpace', 'Escape': 'Escape', '.': 'period',
  ' ': 'space', 'Tab': 'Tab'};
const xKey = (key) => X_KEYS[key] || key;

// Opens the page with Orca running. With `clock`, the page's clock is fixed there, as the other
// page tests fix it, so that the game's draws are the same on every run. Gives the session:
// `speech()` all that Orca has spoken so far, `press(key)`, `spokenAfter(mark, check)`, `close()`.
export async function openWithOrca({page: pageFile = process.env.POCKET_PAGE, clock} = {}) {
  if (!process.env.DBUS_SESSION_BUS_ADDRESS) {
    throw new Error('no D-Bus session: run under dbus-run-session');
  }
  const processes = [];
  const dir = mkdtempSync(join(tmpdir(), 'pocket-orca-'));
  const session = {dir, processes, browser: null};
  // Should the test end without closing the session, nothing it started outlives it.
  process.on('exit', () => processes.forEach(stop));
  try {
    const display = await startX(processes);
    for (const sub of ['home', 'runtime', 'prefs', 'config', 'data', 'cache']) {
      mkdirSync(join(dir, sub), {mode: 0o700});
    }
    const env = {...process.env, DISPLAY: display, HOME: join(dir, 'home'),
      XDG_RUNTIME_DIR: join(dir, 'runtime'), XDG_CONFIG_HOME: join(dir, 'config'),
      XDG_DATA_HOME: join(dir, 'data'), XDG_CACHE_HOME: join(dir, 'cache'),
      GTK_MODULES: 'gail:atk-bridge', NO_AT_BRIDGE: '0', LANG: 'C.UTF-8'};
    session.env = env;
    started(processes, '/usr/libexec/at-spi-bus-launcher', ['--launch-immediately'],
      {env, stdio: 'ignore'});
    // The log is written a line at a time, so that what Orca said is in it when it said it;
    // nothing else is customised.
    const prefs = join(dir, 'prefs');
    writeFileSync(join(prefs, 'orca-customizations.py'),
      'from orca import debug\ndebug.debugFile.reconfigure(line_buffering=True)\n');
    const log = join(dir, 'orca.log');
    writeFileSync(log, '');
    session.log = log;
    const [command, ...args] = orcaCommand(prefs, log);
    started(processes, command, args, {env, stdio: 'ignore'});
    await waitFor('Orca to start', () => /SPEECH OUTPUT: 'Screen reader on\.'/.test(
      readFileSync(log, 'utf8')), 60000);

    const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: false,
      env, args: ['--force-renderer-accessibility', '--no-first-run', '--disable-gpu',
        '--disable-quic', '--disable-background-networking', '--disable-component-update',
        '--disable-sync', '--password-store=basic', '--window-position=0,0',
        '--window-size=1200,760', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
        START_PAGE], defaultViewport: null});
    session.browser = browser;
    const [page] = await browser.pages();
    session.page = page;
    // The window opened on a page of its own has the focus in its content rather than in the
    // address bar, as when a person opens the game's file; the game then loads in its place.
    if (clock !== undefined) await page.evaluateOnNewDocument(fixClock, clock);
    session.loadMark = spokenIn(readFileSync(log, 'utf8')).length;
    await page.goto(pathToFileURL(pageFile).href);
    await settledPage(page);
    // The window has the keyboard's focus, as the one window on the screen has for a person.
    const {stdout} = await run('xdotool', ['search', '--sync', '--onlyvisible', '--name',
      'Pocketchanger'], {env});
    session.window = stdout.trim().split('\n')[0];
    await run('xdotool', ['windowfocus', '--sync', session.window], {env});
  } catch (error) {
    await closeSession(session);
    throw error;
  }

  session.speech = () => spokenIn(readFileSync(session.log, 'utf8'));
  session.mark = () => session.speech().length;
  // The lines spoken since `mark` once `check(lines)` holds of them.
  session.spokenAfter = (mark, check, what = 'Orca to speak', timeoutMs = 30000) =>
    waitFor(what, () => {
      const lines = session.speech().slice(mark);
      return check(lines) ? lines : null;
    }, timeoutMs);
  session.press = async (key) => {
    await run('xdotool', ['key', '--clearmodifiers', xKey(key)], {env: session.env});
  };
  session.hearKey = (key) => hearKey(session, key);
  session.close = () => closeSession(session);
  return session;
}

// What Orca says of a text of one character: its name.
const CHARACTER_NAMES = {'.': 'dot', '$': 'dollar', '-': 'dash'};

// Presses the key as a person does, waits until the game has taken it and waits again, and
// then until Orca has spoken the update the live region holds, whole, as one utterance. Gives
// what Orca said since the key (its echo of the key among it), the update, and the update as
// Orca says it.
async function hearKey(session, key) {
  const {page} = session;
  const mark = session.mark();
  const before = await page.evaluate(() => window.pocketchanger.timing().lastKey);
  await session.press(key);
  await page.waitForFunction((before) => {
    const status = window.pocketchanger.status();
    return window.pocketchanger.timing().lastKey !== before &&
      (status.waiting || status.ended || status.fault);
  }, {polling: 20, timeout: 30000}, before);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
  const update = (await page.$eval('#spoken', (region) => region.textContent)).trim();
  const spoken = CHARACTER_NAMES[update] || update;
  const said = await session.spokenAfter(mark, (lines) => spoken ? lines.includes(spoken) :
    lines.length > 0, `Orca to say ${JSON.stringify(spoken)} after the key ${key}`);
  return {said, update, spoken};
}

// Each utterance Orca's log records, in the order spoken.
export function spokenIn(log) {
  const said = [];
  let open = null;
  for (const line of log.split('\n')) {
    if (open !== null) {
      if (!line.startsWith(GOES_ON)) {
        open = null;
        continue;
      }
      open += '\n' + line.slice(GOES_ON.length);
    } else if (SPEECH_START.test(line)) {
      open = line.replace(SPEECH_START, '');
    } else {
      continue;
    }
    const end = open.match(SPEECH_END);
    if (end) {
      said.push(end[1]);
      open = null;
    }
  }
  return said;
}

async function settledPage(page) {
  await page.waitForFunction(() => {
    const status = window.pocketchanger && window.pocketchanger.status();
    return status && (status.waiting || status.ended || status.fault);
  }, {polling: 20, timeout: 30000});
}

async function closeSession(session) {
  if (session.browser) await session.browser.close().catch(() => {});
  for (const child of session.processes.slice().reverse()) stop(child);
  rmSync(session.dir, {recursive: true, force: true});
}
