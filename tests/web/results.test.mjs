// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's results on the page, in headless Chromium: the Results dialog by keyboard and
// by touch, its tables against the problems played, axe-core, the game beneath it untouched,
// the CSV saved byte for byte as results() gives it, printing, and nothing kept or sent.
import assert from 'node:assert/strict';
import {mkdtempSync, readdirSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';
import {figuresOf, kindHeard} from './access/heard_checks.mjs';
import {playByEar} from './access/listening_player.mjs';
import {axeViolations, pageOpener, press, scriptedClock, settled} from
  './access/page_in_chromium.mjs';

const HEADER = 'game,player,kind,first,second,expected,answer,correct,seconds';

const opened = pageOpener();

// Right, a cent over, then right written oddly, in turn.
function answerWith(answer, index) {
  if (index % 3 === 1) {
    const cents = Math.round(Number(answer) * 100) + 1;
    return `${Math.floor(cents / 100)}.${String(cents % 100).padStart(2, '0')}`;
  }
  return index % 3 === 2 ? `0${answer}.9` : answer;
}

// The dialog's tables as text: each pupil's heading, then each table's header and rows.
function dialogTables(page) {
  return page.$$eval('#results-dialog section', (sections) => sections.map((section) => ({
    name: section.querySelector('h3').textContent,
    tables: [...section.querySelectorAll('table')].map((table) => ({
      headers: [...table.querySelectorAll('th')].map((th) => th.textContent),
      rows: [...table.querySelectorAll('tbody tr')].map((tr) =>
        [...tr.querySelectorAll('td')].map((td) => td.textContent))
    }))
  })));
}

const dialogOpen = (page) => page.$eval('#results-dialog', (dialog) => dialog.open);
const focused = (page) => page.evaluate(() => {
  const active = document.activeElement;
  return active ? active.id || active.getAttribute('data-action') || active.tagName : '';
});
const gameScreen = (page) => page.evaluate(() => window.pocketchanger.screen());

async function playProblems(page, count, names) {
  return playByEar(page, {names, answerWith, until: (played) => played.answers >= count});
}

test('by keyboard: Shift+Tab reaches Results, its dialog holds the results as tables, and ' +
  'Esc closes it without reaching the game, back in the game\'s field', async () => {
  const {page, errors} = await opened({clock: scriptedClock(3)});
  const played = await playProblems(page, 6, ['Ann', '<b>Bo</b>']);
  const before = await gameScreen(page);

  // Past the page's other buttons, Results the first of them.
  const others = await page.$$eval('#controls button', (all) => all.length - 1);
  await page.keyboard.down('Shift');
  for (let i = 0; i <= others; i++) await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.equal(await focused(page), 'results');
  await page.keyboard.press('Enter');
  assert.equal(await dialogOpen(page), true);
  assert.ok(await page.evaluate(() => document.getElementById('results-dialog')
    .contains(document.activeElement)), 'the focus moved into the dialog');
  const tree = await page.accessibility.snapshot({root: await page.$('#results-dialog')});
  assert.equal(tree.role, 'dialog');
  assert.equal(tree.name, 'Results');
  assert.deepEqual(await axeViolations(page), []);

  // Every pupil's figures, as counted from the problems the player answered.
  const figures = figuresOf(played.problems);
  const tables = await dialogTables(page);
  assert.deepEqual(tables.map((pupil) => pupil.name).sort(), Object.keys(figures).sort());
  for (const pupil of tables) {
    const byKind = pupil.tables[0];
    assert.deepEqual(byKind.headers, ['Kind', 'Right', 'Median seconds'], `case: ${pupil.name}`);
    const expected = Object.entries(figures[pupil.name]).map(([kind, [right, posed]]) =>
      [kind, `${right} of ${posed} right`]).sort();
    assert.deepEqual(byKind.rows.map((row) => row.slice(0, 2)).sort(), expected,
      `case: ${pupil.name}`);
    for (const row of byKind.rows) assert.match(row[2], /^\d+\.\d$/, `case: ${pupil.name}`);
    const missed = played.problems.filter((p) => p.player === pupil.name && !p.right);
    const missedRows = missed.length ? pupil.tables[1].rows.map((row) => row[0]) : [];
    assert.deepEqual(missedRows.map((line) => line.replace(/.*; answered /, '')),
      missed.map((p) => p.typed), `case: ${pupil.name}`);
    for (const [i, line] of missedRows.entries()) {
      assert.ok(line.includes(`= $${missed[i].answer}; answered`), `case: ${line}`);
    }
  }
  // A name is shown as its glyphs, never read as markup.
  assert.equal(await page.$$eval('#results-dialog b', (bold) => bold.length), 0);

  // Esc inside the dialog closes it; the game never sees it and waits where it was.
  await page.keyboard.press('Escape');
  assert.equal(await dialogOpen(page), false);
  assert.equal(await focused(page), 'game-keys', 'the focus is back in the game\'s field');
  const status = await page.evaluate(() => window.pocketchanger.status());
  assert.equal(status.ended, false);
  assert.deepEqual(await gameScreen(page), before);

  // There the game goes on.
  await press(page, 'Enter');
  assert.notDeepEqual((await gameScreen(page)).rows, before.rows, 'the game went on');
  assert.deepEqual(errors, []);
});

test('Save as CSV downloads the bytes results() gives, one row a problem; nothing is kept ' +
  'and no request leaves the page', async () => {
  const requests = [];
  const {page, errors} = await opened({clock: scriptedClock(5), beforeLoad: (page) => {
    page.on('request', (request) => requests.push(request.url()));
  }});
  const played = await playProblems(page, 4, ['Lee, Jo', 'Al "A"']);
  const folder = mkdtempSync(join(tmpdir(), 'pocket-results-'));
  try {
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
    await page.mouse.move(500, 300);
    await page.click('[data-action="results"]');
    assert.equal(await dialogOpen(page), true);
    await page.click('[data-action="save-results"]');
    const name = 'pocketchanger-results-2026-12-22.csv';
    for (let i = 0; i < 100 && !readdirSync(folder).includes(name); i++) {
      await new Promise((done) => setTimeout(done, 50));
    }
    assert.deepEqual(readdirSync(folder), [name]);
    const saved = readFileSync(join(folder, name));
    const text = await page.evaluate(() => window.pocketchanger.results());
    assert.ok(saved.equals(Buffer.from(text, 'utf8')), 'the bytes of results()');
    const lines = text.split('\r\n');
    assert.equal(lines[0], HEADER);
    assert.equal(lines.at(-1), '', 'every line ends in CR LF');
    assert.equal(lines.length - 2, played.problems.length);
    for (const [i, problem] of played.problems.entries()) {
      const quoted = '"' + problem.player.replaceAll('"', '""') + '"';
      assert.ok(lines[i + 1].startsWith(`1,${quoted},${kindHeard(problem.lines)},`),
        `case: row ${i + 1}: ${lines[i + 1]}`);
      assert.ok(lines[i + 1].includes(`,${problem.answer},${problem.typed},` +
        `${problem.right ? 1 : 0},`), `case: row ${i + 1}: ${lines[i + 1]}`);
    }
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
  const kept = await page.evaluate(async () => ({local: localStorage.length,
    session: sessionStorage.length, cookie: document.cookie,
    databases: (await indexedDB.databases()).length}));
  assert.deepEqual(kept, {local: 0, session: 0, cookie: '', databases: 0});
  const away = requests.filter((address) => !/^(file|data|blob):/.test(address));
  assert.deepEqual(away, []);
  assert.deepEqual(errors, []);
});

test('it prints alone, black on white, whether open or not', async () => {
  const {page} = await opened({clock: scriptedClock(3)});
  await playProblems(page, 2, ['Ann']);
  await page.emulateMediaType('print');
  const look = await page.evaluate(() => {
    const shown = (element) => getComputedStyle(element).display !== 'none';
    const dialog = document.getElementById('results-dialog');
    const style = getComputedStyle(dialog);
    const main = document.querySelector('main');
    const others = [...document.body.children, ...main.children]
      .filter((e) => e !== dialog && e !== main && shown(e));
    return {others: others.map((e) => e.id || e.tagName), dialog: shown(dialog),
      colour: style.color,
      background: style.backgroundColor,
      buttons: [...dialog.querySelectorAll('button')].filter(shown).length,
      cells: dialog.querySelectorAll('td').length};
  });
  assert.deepEqual(look, {others: [], dialog: true, colour: 'rgb(0, 0, 0)',
    background: 'rgb(255, 255, 255)', buttons: 0, cells: look.cells});
  assert.ok(look.cells > 0);
});

test('by touch: Results is on the panel, at a roll prompt and at the win screen', async () => {
  // A tablet held sideways, the panel shown from the first touch, as the players hear it.
  const {page, errors} = await opened({clock: scriptedClock(7)});
  await page.setViewport({width: 844, height: 390, hasTouch: true, isMobile: true});
  await page.touchscreen.tap(200, 100);
  await settled(page);
  const tapResults = async () => {
    const button = await page.waitForSelector('#touch-panel [data-action="results"]',
      {visible: true, timeout: 5000});
    await button.tap();
  };
  await playProblems(page, 1, ['Ann', 'Bob']);
  for (const where of ['a roll prompt', 'the win screen']) {
    if (where === 'the win screen') {
      const played = await playByEar(page);
      assert.ok(['Ann', 'Bob'].includes(played.winner), played.winner);
    }
    const before = await gameScreen(page);
    await tapResults();
    assert.equal(await dialogOpen(page), true, `case: ${where}`);
    assert.ok((await dialogTables(page)).length > 0, `case: ${where}`);
    const close = await page.$('#results-dialog [data-action="close-dialog"]');
    await close.scrollIntoView();
    await close.tap();
    await settled(page);
    assert.equal(await dialogOpen(page), false, `case: ${where}`);
    assert.deepEqual(await gameScreen(page), before, `case: ${where}`);
  }
  await press(page, 'Enter');
  assert.ok((await page.evaluate(() => window.pocketchanger.screen().rows))
    .some((row) => row.includes('How many players')), 'the game went on after the win');
  assert.deepEqual(errors, []);
});
