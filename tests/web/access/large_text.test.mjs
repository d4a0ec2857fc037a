// SPDX-License-Identifier: GPL-3.0-or-later
// The large-text view and the How to play dialog in headless Chromium: where the view shows,
// how large its question is at the browser's text sizes, that it reflows at 320 px, the
// player's choice between it and the grid, and the dialog by keyboard and by touch.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {axeViolations, pageOpener, press, scriptedClock, settled} from './page_in_chromium.mjs';

const opened = pageOpener();

// What the view shows now: whether it is on, its question's first line and font size, the
// hint to turn the device, and whether anything scrolls sideways.
function viewState(page) {
  return page.evaluate(() => {
    const question = document.querySelector('#large-question p');
    const view = document.getElementById('large-view');
    return {
      shown: document.body.classList.contains('large-text') && !view.hidden &&
        view.getBoundingClientRect().height > 0,
      pressed: document.getElementById('large-text').getAttribute('aria-pressed'),
      question: question ? question.textContent : '',
      questionPx: question ? parseFloat(getComputedStyle(question).fontSize) : 0,
      rootPx: parseFloat(getComputedStyle(document.documentElement).fontSize),
      hint: !document.getElementById('turn-hint').hidden,
      sideways: document.documentElement.scrollWidth > innerWidth ||
        view.scrollWidth > view.clientWidth,
    };
  });
}

const PLAYERS = 'How many players in this game (1-4)?';

test('the view shows where cells would be under 7 px and follows the text size', async () => {
  const cases = [
    {name: 'phone upright', width: 390, height: 844, touch: true, shown: true, hint: true},
    {name: 'phone upright at 200 %', width: 390, height: 844, touch: true, textSize: 2,
      shown: true, hint: true},
    {name: 'phone sideways', width: 844, height: 390, touch: true, shown: false},
    {name: 'a window 320 px wide', width: 320, height: 640, shown: true},
    {name: 'a window 320 px wide at 200 %', width: 320, height: 640, textSize: 2, shown: true},
    {name: 'a desktop window', width: 1024, height: 640, shown: false},
  ];
  const sizes = {};
  for (const c of cases) {
    const {page, errors} = await opened(c);
    const state = await viewState(page);
    const at = `case: ${c.name}: ${JSON.stringify(state)}`;
    assert.equal(state.shown, c.shown, at);
    assert.equal(state.pressed, String(c.shown), at);
    assert.equal(state.hint, Boolean(c.hint), at);
    assert.equal(state.sideways, false, at);
    if (c.shown) {
      assert.equal(state.question, PLAYERS, at);
      assert.ok(state.questionPx >= 16, at);
      // The question grows with the browser's text size, and is the largest text there.
      assert.ok(state.questionPx > state.rootPx, at);
      sizes[c.name] = state.questionPx;
    }
    assert.deepEqual(errors, [], at);
  }
  assert.equal(sizes['phone upright at 200 %'], 2 * sizes['phone upright']);
  assert.equal(sizes['a window 320 px wide at 200 %'], 2 * sizes['a window 320 px wide']);
});

// Before the page's own script: the stored choice, and a note, after the frame that paints
// the game's first screen, of whether that frame showed the view or the grid. The hub is
// taken as the page sets it, so that the game's first present is heard.
function firstFrameWatch(kept) {
  return async (page) => {
    await page.evaluateOnNewDocument((choice) => {
      if (choice) localStorage.setItem('pocketchanger.largeText', choice);
      window.firstFrame = null;
      let hub = null;
      let asked = false;
      Object.defineProperty(window, 'pocketHooks', {configurable: true,
        get: () => hub,
        set(value) {
          hub = value;
          // The paint was asked for before the present was told: this frame's turn comes
          // after it, and a task after the frame sees what the frame showed.
          hub.on('present', () => {
            if (asked || !hub.rows()[11].startsWith('How many players')) return;
            asked = true;
            requestAnimationFrame(() => setTimeout(() => {
              window.firstFrame = {shown: document.body.classList.contains('large-text') &&
                !document.getElementById('large-view').hidden};
            }));
          });
        }});
    }, kept);
  };
}

test('the first frame that paints the grid already shows the view or the grid that the ' +
  'size and the kept choice call for', async () => {
  const cases = [
    {name: 'phone upright', width: 390, height: 844, touch: true, shown: true},
    {name: 'phone upright, the grid kept', width: 390, height: 844, touch: true, kept: 'off',
      shown: false},
    {name: 'a desktop window', width: 1024, height: 640, shown: false},
    {name: 'a desktop window, the view kept', width: 1024, height: 640, kept: 'on',
      shown: true},
  ];
  for (const c of cases) {
    const {page, errors} = await opened({...c, beforeLoad: firstFrameWatch(c.kept)});
    await page.waitForFunction(() => window.firstFrame !== null, {timeout: 5000});
    const first = await page.evaluate(() => window.firstFrame);
    const at = `case: ${c.name}: ${JSON.stringify(first)}`;
    assert.deepEqual(first, {shown: c.shown}, at);
    assert.equal((await viewState(page)).shown, c.shown, at);
    assert.deepEqual(errors, [], at);
  }
});

test('the view puts the question first, the winning score\'s range with it, and where each ' +
  'token stands by the square\'s name', async () => {
  const {page} = await opened({width: 320, height: 640});
  const part = (id) => page.$$eval(`#${id} p`, (lines) => lines.map((line) => line.textContent));
  await press(page, '2');
  assert.deepEqual(await part('large-question'),
    ['What would you like the winning score to be?', '20 to 999; N keeps $100']);
  for (const key of ['2', '0', 'Enter', 'y', 'y', 'y']) await press(page, key);
  await page.keyboard.type('Ann');
  await press(page, 'Enter');
  await page.keyboard.type('Bob');
  await press(page, 'Enter');
  assert.deepEqual(await part('large-question'), ['Ann press ENTER to roll the dice and move.']);
  assert.deepEqual(await part('large-tokens'),
    ['Ann (\u03a6): square 1, Bank', 'Bob (\u03a9): square 1, Bank']);
  assert.ok((await part('large-rest')).includes('Money needed to win: $20.00'));
  assert.equal((await viewState(page)).sideways, false);
});

test('at a store on a phone upright at 200 %, the answer being typed stays in sight', async () => {
  const {page} = await opened({width: 390, height: 844, touch: true, textSize: 2,
    clock: scriptedClock(7)});
  for (const key of ['2', '2', '0', 'Enter', 'y', 'y', 'y']) await press(page, key);
  for (const name of ['Ann', 'Bob']) {
    await page.keyboard.type(name);
    await press(page, 'Enter');
  }
  await press(page, 'Enter');
  await press(page, '5');
  const seen = await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => {
    const view = document.getElementById('large-view').getBoundingClientRect();
    const lines = [...document.querySelectorAll('#large-question p')];
    const last = lines[lines.length - 1].getBoundingClientRect();
    done({last: lines[lines.length - 1].textContent, lines: lines.length,
      inSight: last.top >= view.top - 0.5 && last.bottom <= view.bottom + 0.5});
  })));
  assert.equal(seen.last, '$5', JSON.stringify(seen));
  assert.ok(seen.lines > 4, JSON.stringify(seen));
  assert.ok(seen.inSight, JSON.stringify(seen));
});

test('Show the grid and Large text choose between the view and the grid, and the choice is ' +
  'kept', async () => {
  const {page} = await opened({width: 390, height: 844, touch: true});
  const kept = () => page.evaluate(() => localStorage.getItem('pocketchanger.largeText'));
  assert.equal((await viewState(page)).shown, true);
  await page.tap('#show-grid');
  await settled(page);
  let state = await viewState(page);
  assert.equal(state.shown, false, JSON.stringify(state));
  assert.equal(state.pressed, 'false');
  assert.equal(await kept(), 'off');
  await page.reload();
  await settled(page);
  assert.equal((await viewState(page)).shown, false, 'the grid again after a reload');
  // The panel's Large text: back to what the size alone shows, so nothing is kept.
  await page.tap('#touch-panel #large-text');
  await settled(page);
  state = await viewState(page);
  assert.equal(state.shown, true, JSON.stringify(state));
  assert.equal(await kept(), null);
  // On a desktop the player asks for it.
  const desk = (await opened()).page;
  // As a player does: the mouse moves, the buttons show, one is clicked.
  await desk.mouse.move(500, 300);
  await desk.click('#large-text');
  await settled(desk);
  state = await viewState(desk);
  assert.equal(state.shown, true, JSON.stringify(state));
  assert.equal(state.hint, false, 'no device to turn');
  assert.equal(await desk.evaluate(() => localStorage.getItem('pocketchanger.largeText')), 'on');
  assert.deepEqual(await axeViolations(desk), []);
});

// The dialog as it stands: open or not, its name, where the focus is, and its headings.
function dialogState(page) {
  return page.evaluate(() => {
    const dialog = document.getElementById('how-to-play-dialog');
    const active = document.activeElement;
    return {
      open: Boolean(dialog && dialog.open),
      focusInside: Boolean(dialog && dialog.contains(active)),
      focus: active.id || active.dataset.action || active.tagName,
      headings: dialog ? [...dialog.querySelectorAll('h3')].map((h) => h.textContent) : [],
      text: dialog ? dialog.textContent : '',
      ended: window.pocketchanger.status().ended,
      question: window.pocketchanger.screen().rows[11].trim(),
    };
  });
}

test('How to play opens by keyboard: its keys stay inside, Esc closes it and gives the focus ' +
  'back to the game\'s field, and axe finds nothing', async () => {
  const {page} = await opened();
  await page.keyboard.down('Shift');
  for (let i = 0; i < 4; i++) await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'how-to-play');
  await page.keyboard.press('Enter');
  let state = await dialogState(page);
  assert.equal(state.open, true, JSON.stringify(state));
  const tree = await page.accessibility.snapshot({root: await page.$('#how-to-play-dialog')});
  assert.deepEqual([tree.role, tree.name], ['dialog', 'How to play']);
  assert.ok(state.focusInside, JSON.stringify(state));
  assert.deepEqual(state.headings, ['The board', 'A turn', 'Stores', 'Bonus rooms', 'The lottery',
    'Winning', 'Keys']);
  assert.match(state.text, /20 to 999/);
  assert.deepEqual(await axeViolations(page), []);
  // Keys typed inside are the dialog's, and so they stay where a screen reader's reading has
  // moved the focus off its elements.
  await page.keyboard.press('2');
  await page.keyboard.press('Enter');
  await page.evaluate(() => document.activeElement.blur());
  assert.equal((await dialogState(page)).focus, 'BODY');
  await page.keyboard.press('2');
  await page.keyboard.press('Escape');
  await settled(page);
  state = await dialogState(page);
  assert.equal(state.open, false, JSON.stringify(state));
  assert.equal(state.ended, false, 'Esc closed the dialog and left the game alone');
  assert.equal(state.question, PLAYERS, 'no key reached the game');
  assert.equal(state.focus, 'game-keys');
  await press(page, '2');
  assert.match((await dialogState(page)).question, /winning score/);
});

test('How to play opens by touch from the panel and closes by its Close button', async () => {
  const {page} = await opened({width: 390, height: 844, touch: true});
  await page.tap('#touch-panel #how-to-play');
  let state = await dialogState(page);
  assert.equal(state.open, true, JSON.stringify(state));
  assert.deepEqual(await axeViolations(page), []);
  const close = await page.$('#how-to-play-dialog [data-action="close-dialog"]');
  await close.scrollIntoView();
  await close.tap();
  await settled(page);
  state = await dialogState(page);
  assert.equal(state.open, false, JSON.stringify(state));
  assert.equal(state.question, PLAYERS);
  await page.tap('#touch-panel [data-key="2"]');
  await settled(page);
  assert.match((await dialogState(page)).question, /winning score/);
});

test('How to play opened during the touch panel\'s exit question gives the focus back to its ' +
  'harmless answer when it closes', async () => {
  const {page} = await opened({width: 390, height: 844, touch: true});
  await page.tap('#touch-panel [data-key="Escape"]');
  await settled(page);
  assert.equal((await dialogState(page)).focus, 'go-on');
  await page.tap('#touch-panel #how-to-play');
  assert.equal((await dialogState(page)).open, true);
  const close = await page.$('#how-to-play-dialog [data-action="close-dialog"]');
  await close.scrollIntoView();
  await close.tap();
  await settled(page);
  const state = await dialogState(page);
  assert.equal(state.open, false, JSON.stringify(state));
  assert.equal(state.focus, 'go-on');
  assert.equal(state.ended, false);
  assert.equal(state.question, PLAYERS);
});
