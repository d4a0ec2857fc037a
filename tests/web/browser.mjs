// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the system's Chromium headless for the tests and measurements; nothing is downloaded.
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
