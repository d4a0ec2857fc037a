// Tap to painted frame beside key to painted frame, on one page with a touch screen and a
// keyboard, the two interleaved key by key so that the machine's drift lands on both.
const ROUNDS = 200;

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

// From the finger's lift (a tap acts as it lifts) or the keydown to the end of the paint that
// shows it: from the input's own time stamp, and from the moment the page's script had it.
export async function tapAndKeyToPaint(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({width: 1024, height: 640, hasTouch: true});
  await page.evaluateOnNewDocument(() => {
    window.inputAt = {stamp: 0, handled: 0};
    for (const type of ['pointerup', 'keydown']) {
      window.addEventListener(type, (event) => {
        window.inputAt = {stamp: event.timeStamp, handled: performance.now()};
      }, true);
    }
  });
  await page.goto(url);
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
      const before = await page.evaluate(() => window.pocketchanger.timing().paints);
      if (way === 'tap') await (digit ? keys.digit : keys.back).tap();
      else await page.keyboard.press(digit ? '5' : 'Backspace');
      await page.waitForFunction((n) => window.pocketchanger.timing().paints > n,
        {polling: 'raf'}, before);
      const painted = await page.evaluate(() => window.pocketchanger.timing().lastPaint);
      const input = await page.evaluate(() => window.inputAt);
      delays[way].push(painted - input.stamp);
      pageDelays[way].push(painted - input.handled);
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
  return `tap to painted frame, ${r.rounds} taps interleaved with ${r.rounds} keys, from the ` +
    `input's time stamp: tap ${pair(r.tap)}; key ${pair(r.key)} (goal: the same within one ` +
    `16.7 ms frame: differences ${ms(r.tap.median - r.key.median)} and ` +
    `${ms(r.tap.p99 - r.key.p99)})\n` +
    `the same from the moment the page's script had the input: tap ${pair(r.tapInPage)}; ` +
    `key ${pair(r.keyInPage)}`;
}
