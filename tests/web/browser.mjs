// Starts the system's Chromium headless for the tests and measurements, nothing downloaded,
// and fixes a page's clock for them.
import {execFileSync} from 'node:child_process';
import puppeteer from 'puppeteer-core';

// CHROMIUM names the browser; else the first chromium on PATH.
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
    .toString().trim();
}

export async function launchBrowser() {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  // Chromium's sandbox cannot start as root; users are not, and keep it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: chromiumPath(), headless: true, args});
}

// Fixes the page's clock reading, `new Date()`, at `start` (local time, ms since the epoch),
// moving 10 ms at every reading like the tests' own clock; Date with arguments is as ever.
export async function fixClock(page, start) {
  await page.evaluateOnNewDocument((from) => {
    const RealDate = Date;
    let readings = 0;
    globalThis.Date = class extends RealDate {
      constructor(...args) {
        if (args.length) super(...args);
        else super(from + 10 * readings++);
      }
    };
  }, start);
}
