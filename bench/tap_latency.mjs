// SPDX-License-Identifier: GPL-3.0-or-later
// Tap to the end of the frame that shows it beside key to the same, on one page with a touch
// screen and a keyboard, the two interleaved key by key so that the machine's drift lands on
// both.
const ROUNDS = 200;

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

// In the page before its own script: for each finger's lift (a tap acts as it lifts) and each
// keydown, the time to the end of the frame that shows it, from the input's own time stamp and
// from the moment the page's script had it. A frame callback asked for in the handler runs
// before the page paints in that frame; a task posted from it runs once the frame is done.
function instrument() {
  globalThis.inputFrames = [];
  const frame = requestAnimationFrame;
  const later = setTimeout;
  for (const type of ['pointerup', 'keydown']) {
    addEventListener(type, (event) => {
      const handled = performance.now();
      const before = pocketchanger.timing().paints;
      const check = () => frame(() => later(() => {
        if (pocketchanger.timing().paints === before) return check();
        const end = performance.now();
        inputFrames.push({stamp: end - event.timeStamp, page: end - handled});
      }, 0));
      check();
    }, true);
  }
}

// Taps and keys, interleaved, each once the last one's frame is done.
export async function tapAndKeyToPaint(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({width: 1024, height: 640, hasTouch: true});
  await page.evaluateOnNewDocument(instrument);
  await page.goto(url);
  await page.bringToFront();  // a tab behind another gets no frames
  await page.waitForFunction(() => window.pocketchanger && pocketTouch.wait() === 'playerCount');
  await page.keyboard.press('1');  // to the winning-amount field, which takes digits and Backspace
  await page.waitForFunction(() => pocketTouch.wait() === 'amountLine');
  const button = async (key) => page.$(`#touch-panel button[data-key="${key}"]`);
  const keys = {digit: await button('5'), back: await button('Backspace')};
  const delays = {tap: [], key: []};
  const pageDelays = {tap: [], key: []};
  for (let i = 0; i < ROUNDS; i++) {
    for (const way of i % 2 ? ['key', 'tap'] : ['tap', 'key']) {
      const digit = delays[way].length % 2 === 0;
      const before = await page.evaluate(() => inputFrames.length);
      if (way === 'tap') await (digit ? keys.digit : keys.back).tap();
      else await page.keyboard.press(digit ? '5' : 'Backspace');
      await page.waitForFunction((n) => inputFrames.length > n, {polling: 'raf'}, before);
      const got = await page.evaluate(() => inputFrames.at(-1));
      delays[way].push(got.stamp);
      pageDelays[way].push(got.page);
    }
  }
  await page.close();
  const figure = (values) => ({median: percentile(values, 0.5), p99: percentile(values, 0.99)});
  return {rounds: ROUNDS, tap: figure(delays.tap), key: figure(delays.key),
    tapInPage: figure(pageDelays.tap), keyInPage: figure(pageDelays.key)};
}

export function tapReport(r) {
  const ms = (v) => v.toFixed(2) + ' ms';
  const pair = (f) => `median ${ms(f.median)}, p99 ${ms(f.p99)}`;
  return `tap to the end of the frame that shows it, ${r.rounds} taps interleaved with ` +
    `${r.rounds} keys, from the ` +
    `input's time stamp: tap ${pair(r.tap)}; key ${pair(r.key)} (goal: the same within one ` +
    `16.7 ms frame: differences ${ms(r.tap.median - r.key.median)} and ` +
    `${ms(r.tap.p99 - r.key.p99)})\n` +
    `the same from the moment the page's script had the input: tap ${pair(r.tapInPage)}; ` +
    `key ${pair(r.keyInPage)}`;
}
