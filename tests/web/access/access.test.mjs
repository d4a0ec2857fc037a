// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader gets of the page, in headless Chromium: the rows in the accessibility
// tree, the live region after each key, axe-core's audit, less motion, and the sound choice.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {holdsInOrder, missingWords, plain, PRIZE, PROBLEM, ROLL} from './heard_checks.mjs';
import {playByEar} from './listening_player.mjs';
import {accessibleTexts, axeViolations, canvasPixels, heard, load, pageOpener, press,
  scriptedClock, settled, textRows} from './page_in_chromium.mjs';

// This clock's game passes the lottery and a bonus room on its way to the win.
const LOTTERY_GAME = scriptedClock(7);

const opened = pageOpener();

// As a player does: the mouse moves, the buttons show, one is clicked.
async function clickButton(page, id) {
  await page.mouse.move(500, 300);
  await page.click(`#${id}`);
}

test('a player who only hears the page plays a whole game to the win', async () => {
  const {page, errors} = await opened({clock: LOTTERY_GAME});
  const played = await playByEar(page);
  assert.ok(['Ann', 'Bob'].includes(played.winner), played.winner);
  assert.ok(played.answers > 0 && played.lotteries > 0, JSON.stringify(played));
  // The winner's money, read from the text rows, reached the winning score.
  const status = (await textRows(page)).slice(1, 3).join(' ');
  const money = status.match(new RegExp(`${played.winner} - \\$(\\d+\\.\\d\\d)`));
  assert.ok(money && Number(money[1]) >= 20, status);
  await press(page, 'Enter');
  assert.ok((await heard(page)).includes('How many players in this game (1-4)?'));
  assert.deepEqual(errors, []);
});

test('at every screen of a whole game the rows are in the accessibility tree and the live ' +
  'region says what changed', async () => {
  const {page, errors} = await opened({clock: LOTTERY_GAME});
  const grid = async () => (await page.evaluate(() => window.pocketchanger.screen())).rows;
  const seen = {question: 0, roll: 0, problem: 0, prize: 0};
  let before = await grid();
  assert.equal(missingWords(before, await accessibleTexts(page, '#screen-text')), '');
  let keys = 0;
  await playByEar(page, {afterKey: async (key, lines) => {
    const rows = await grid();
    const where = `key ${++keys} (${key}): ${lines.join(' | ')}`;
    assert.equal(missingWords(rows, await accessibleTexts(page, '#screen-text')), '', where);
    assert.deepEqual((await accessibleTexts(page, '#spoken')).join('\n').split('\n'), lines,
      where);
    const shows = (pattern, within = rows) => within.map(plain).find((row) => pattern.test(row));
    if (shows(/^How many players/, before) && key === '2') {
      seen.question++;
      assert.deepEqual(lines, ['What would you like the winning score to be?'], where);
    }
    const roll = shows(ROLL);
    if (roll && roll !== shows(ROLL, before)) {
      seen.roll++;
      const dice = roll && rows.map(plain).find((row) => /^\d \d$/.test(row));
      assert.ok(lines.includes(roll.match(ROLL)[0]) && lines.includes(dice), where);
      if (shows(/Here you buy:/)) {
        seen.problem++;
        const problem = rows.map(plain).flatMap((row) => row.match(PROBLEM) || []);
        assert.ok(holdsInOrder(lines, problem), `${problem.join(' | ')}; ${where}`);
      }
    }
    const prize = shows(/Winning numbers are/) && !shows(/Winning numbers are/, before) &&
      rows.map(plain).flatMap((row) => row.match(PRIZE) || []);
    if (prize) {
      seen.prize++;
      assert.ok(holdsInOrder(lines, ['Winning numbers are', ...prize]), where);
    }
    before = rows;
  }});
  for (const [what, times] of Object.entries(seen)) assert.ok(times > 0, `no ${what} seen`);
  assert.deepEqual(errors, []);
});

// The audit reads the clock, so it has a game of its own.
test('axe-core finds no violation at the setup, game and win screens', async () => {
  const {page} = await opened();
  const audits = {setup: await axeViolations(page)};
  await playByEar(page, {afterKey: async (key, lines) => {
    if (!audits.game && lines.some((line) => /press ENTER to roll/.test(line))) {
      audits.game = await axeViolations(page);
    }
  }});
  audits.win = await axeViolations(page);
  assert.deepEqual(audits, {setup: [], game: [], win: []});
});

// Canvas pictures taken over a second and a bit: how many differ from the first.
async function changesOverASecond(page) {
  // A change just made is painted at the next frames: start from the picture after them.
  await page.evaluate(() => new Promise((painted) =>
    requestAnimationFrame(() => requestAnimationFrame(painted))));
  const first = await canvasPixels(page);
  let changes = 0;
  for (let i = 0; i < 12; i++) {
    await new Promise((done) => setTimeout(done, 100));
    changes += await canvasPixels(page) === first ? 0 : 1;
  }
  return changes;
}

test('with less motion the win screen holds still, and the blinking button stops it for ' +
  'anyone', async () => {
  const {page} = await opened({clock: LOTTERY_GAME, reducedMotion: true});
  await playByEar(page);
  const blinking = () => page.$eval('#blinking', (b) => b.getAttribute('aria-pressed'));
  const blinkingCells = () => page.evaluate(() => window.pocketchanger.screen().cells.flat()
    .filter((cell) => cell.blink).length);
  assert.equal(await blinking(), 'false');
  assert.ok(await blinkingCells() > 0, 'the model still holds the winner\'s blink');
  assert.equal(await changesOverASecond(page), 0, 'still under reduced motion');

  await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'no-preference'}]);
  // The page hears of the change by an event of its own, which may come after this call.
  await page.waitForFunction(() =>
    document.querySelector('#blinking')?.getAttribute('aria-pressed') === 'true',
  {timeout: 5000}).catch(() => {});
  assert.equal(await blinking(), 'true');
  assert.ok(await changesOverASecond(page) > 0, 'the winner blinks again');

  await clickButton(page, 'blinking');
  assert.equal(await blinking(), 'false');
  assert.equal(await changesOverASecond(page), 0, 'the button stopped it');
  assert.ok(await blinkingCells() > 0);
});

test('on a touch screen the blinking button joins the panel at the win screen, and a tap ' +
  'there stops the blink', async () => {
  const {page} = await opened({clock: LOTTERY_GAME});
  await page.setViewport({width: 844, height: 390, hasTouch: true, isMobile: true});
  await page.touchscreen.tap(200, 100);
  await settled(page);
  const home = () => page.$eval('#blinking', (b) => b.parentElement.id || 'the panel');
  assert.equal(await home(), 'controls', 'above the grid while nothing blinks');
  await playByEar(page);
  assert.ok(await page.$('#touch-panel #blinking'), 'on the panel at the win screen');
  const box = await page.$eval('#blinking', (b) => {
    const r = b.getBoundingClientRect();
    return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width,
      height: r.height, windowWidth: innerWidth, windowHeight: innerHeight};
  });
  assert.ok(box.width >= 44 && box.height >= 44, JSON.stringify(box));
  assert.ok(box.left >= 0 && box.top >= 0 && box.right <= box.windowWidth &&
    box.bottom <= box.windowHeight, JSON.stringify(box));
  assert.ok(await changesOverASecond(page) > 0, 'the winner blinks');
  await page.tap('#blinking');
  assert.equal(await page.$eval('#blinking', (b) => b.getAttribute('aria-pressed')), 'false');
  assert.equal(await changesOverASecond(page), 0, 'the tap stopped it');
  await press(page, 'Enter');
  await settled(page);
  assert.equal(await home(), 'controls', 'back above the grid after the win screen');
});

// Counts the tones the page starts, and the times the grid's border lights.
async function countTonesAndFlashes(page) {
  await page.evaluateOnNewDocument(() => {
    window.tones = 0;
    window.flashes = 0;
    const start = AudioContext.prototype.createOscillator;
    AudioContext.prototype.createOscillator = function () {
      window.tones++;
      return start.call(this);
    };
    addEventListener('DOMContentLoaded', () => {
      const canvas = document.getElementById('screen');
      new MutationObserver(() => { window.flashes += canvas.classList.contains('bell'); })
        .observe(canvas, {attributes: true});
    });
  });
}

test('the sound button turns the bell off and on, a bell flashes the border instead, and the ' +
  'choice is kept across a reload', async () => {
  const {page} = await opened({beforeLoad: countTonesAndFlashes});
  const sound = () => page.$eval('#sound', (b) => b.getAttribute('aria-pressed'));
  // Ctrl-G typed into a name prints the bell's code, which rings it.
  const ring = async () => {
    const before = await page.evaluate(() => [window.pocketchanger.status().bells,
      window.tones, window.flashes]);
    await page.keyboard.down('Control');
    await press(page, 'g');
    await page.keyboard.up('Control');
    const now = await page.evaluate(() => [window.pocketchanger.status().bells, window.tones,
      window.flashes]);
    assert.ok(now[0] > before[0], 'the bell rang');
    return {tones: now[1] - before[1], flashes: now[2] - before[2]};
  };
  const toName = async () => {
    for (const key of ['1', '2', '0', 'Enter', 'Y', 'Y', 'Y', 'A']) await press(page, key);
  };
  assert.equal(await sound(), 'true');
  await toName();
  assert.deepEqual(await ring(), {tones: 1, flashes: 0}, 'heard, not seen');
  await clickButton(page, 'sound');
  assert.equal(await sound(), 'false');
  assert.deepEqual(await ring(), {tones: 0, flashes: 1}, 'seen instead');
  await load({page});
  assert.equal(await sound(), 'false', 'kept across the reload');
  await toName();
  assert.deepEqual(await ring(), {tones: 0, flashes: 1});
  await clickButton(page, 'sound');
  await load({page});
  assert.equal(await sound(), 'true');
});

test('where storage is refused the page plays and the sound button still works', async () => {
  const {page, errors} = await opened({beforeLoad: (page) => page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'localStorage', {get() {
      throw new DOMException('refused', 'SecurityError');
    }});
  })});
  await clickButton(page, 'sound');
  assert.equal(await page.$eval('#sound', (b) => b.getAttribute('aria-pressed')), 'false');
  await press(page, '2');
  assert.deepEqual(await heard(page), ['What would you like the winning score to be?']);
  assert.deepEqual(errors, []);
});

test('keys reach the game from its area; Shift+Tab leaves it for the buttons, which keep ' +
  'their own keys', async () => {
  const {page} = await opened();
  const focused = () => page.evaluate(() => document.activeElement.id);
  assert.equal(await focused(), 'game-keys');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.equal(await focused(), 'blinking');
  await page.keyboard.press('Enter');
  await settled(page);
  assert.equal(await page.$eval('#blinking', (b) => b.getAttribute('aria-pressed')), 'false');
  assert.ok((await heard(page)).includes('How many players in this game (1-4)?'),
    'Enter worked the button, not the game');
  await press(page, '1');
  assert.deepEqual(await heard(page), ['What would you like the winning score to be?']);
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'game-keys');
});

test('the page is a main landmark with a heading, the game area one named text field that has ' +
  'focus from the start, and each control a named button', async () => {
  const {page} = await opened();
  const tree = await page.accessibility.snapshot();
  const nodes = [];
  (function walk(node, inMain) {
    nodes.push({...node, inMain});
    (node.children || []).forEach((child) => walk(child, inMain || node.role === 'main'));
  })(tree, false);
  const find = (role, name) => nodes.find((node) => node.role === role && node.name === name);
  assert.ok(find('heading', 'Pocketchanger')?.inMain, 'a heading inside main');
  // A text field is where every screen reader lets keys through to the page; one field, so
  // that the focus never moves between two and the description is read once.
  const game = find('textbox', 'Pocketchanger game');
  assert.ok(game?.inMain && game.focused, JSON.stringify(game));
  assert.match(game.description, /Shift\+Tab/);
  assert.deepEqual(nodes.filter((node) => ['textbox', 'application'].includes(node.role))
    .map((node) => node.name), ['Pocketchanger game']);
  for (const name of ['Sound', 'Blinking']) {
    const button = find('button', name);
    assert.ok(button?.inMain && button.pressed === true, `${name}: ${JSON.stringify(button)}`);
  }
  assert.ok(find('region', 'Game screen as text')?.inMain);
  assert.ok(!nodes.some((node) => node.role === 'canvas' || node.role === 'img'),
    'the canvas is left to the text');
  const outside = nodes.filter((node) => !node.inMain && node.role !== 'RootWebArea' &&
    node.role !== 'main');
  assert.deepEqual(outside.map((node) => `${node.role} ${node.name}`), []);
});

test('with the touch panel shown every button has a name, the sound button is among its ' +
  'controls, all is inside main, and axe finds nothing', async () => {
  const {page} = await opened();
  await page.setViewport({width: 390, height: 844, hasTouch: true, isMobile: true});
  await page.touchscreen.tap(200, 100);
  await settled(page);
  const check = async (where) => {
    assert.ok(await page.$eval('#touch-panel', (panel) => panel.closest('main') !== null &&
      panel.getBoundingClientRect().height > 0), where);
    const tree = await page.accessibility.snapshot();
    const buttons = [];
    (function walk(node) {
      if (node.role === 'button') buttons.push(node.name);
      (node.children || []).forEach(walk);
    })(tree);
    const keys = await page.$$eval('#touch-panel button', (all) => all.length);
    // The sound button among the panel's controls, the blinking button above the grid, and
    // above the large text that a phone upright shows, the button that shows the grid.
    assert.ok(await page.$('#touch-panel #sound'), where);
    assert.ok(keys > 0 && buttons.length === keys + 2, `${where}: ${buttons.join(', ')}`);
    assert.ok(buttons.every((name) => name && name.trim()), `${where}: ${buttons.join(', ')}`);
    assert.deepEqual(await axeViolations(page), [], where);
  };
  await check('the player count');
  await page.tap('#sound');
  assert.equal(await page.$eval('#sound', (b) => b.getAttribute('aria-pressed')), 'false',
    'a tap turns the sound off');
  for (const key of ['1', '2', '0', 'Enter', 'Y', 'Y', 'Y', 'Enter']) await press(page, key);
  await check('the roll');
  await page.tap('#touch-panel [data-key="Escape"]');
  await check('the exit question');
});
