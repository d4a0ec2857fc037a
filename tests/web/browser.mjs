// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the system's Chromium headless for the tests and measurements; nothing is downloaded.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, mkdirSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import puppeteer from 'puppeteer-core';

const DEFAULT_TEXT_SIZE = 16;  // CSS px: the browser's own default font size

// CHROMIUM names the browser; else the first chromium on PATH.
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
    .toString().trim();
}

// A profile of its own whose default font size is that share of the browser's own, as a
// reader sets the text size in the browser's settings; removed when the browser is closed.
function profileWithTextSize(share) {
  const profile = mkdtempSync(join(tmpdir(), 'pocket-text-size-'));
  mkdirSync(join(profile, 'Default'));
  writeFileSync(join(profile, 'Default', 'Preferences'), JSON.stringify({webkit: {webprefs: {
    default_font_size: Math.round(DEFAULT_TEXT_SIZE * share)}}}));
  return profile;
}

// textSize: the browser's text size as a share of its default (2 for 200 %), else its own.
export async function launchBrowser({textSize} = {}) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  // Chromium's sandbox cannot start as root; users are not, and keep it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const profile = textSize ? profileWithTextSize(textSize) : undefined;
  const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, args,
    userDataDir: profile});
  if (profile) {
    // Once the browser has exited, so that it writes nothing more into the profile.
    const close = browser.close.bind(browser);
    browser.close = async () => {
      await close();
      rmSync(profile, {recursive: true, force: true, maxRetries: 5});
    };
  }
  return browser;
}
