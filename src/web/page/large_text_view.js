// SPDX-License-Identifier: GPL-3.0-or-later
// The large-text view on the page's hooks: the game as text that follows the browser's text
// size, shown where the grid's cells would be too small to read and whenever the player asks
// ("Large text"), the grid a tap away; upright on a touch screen, a hint to turn it sideways.
import {forget, store, stored} from './choices.js';
import {element} from './elements.js';
import {hooks} from './hooks.js';
import {largeText} from './large_text.js';
import {tables} from './tables.js';
import {cellWidth} from './touch_layout.js';
import {waitCaptions} from './wait_captions.js';

const SMALLEST_CELL = 7;  // CSS px a cell wide, below which the grid's glyphs are unreadable
const CHOICE = 'largeText';

const glyphs = tables.cp437.map((code) => String.fromCodePoint(code));
/** @type {import('./large_text.js').Places} */
const places = /** @type {any} */ (tables).places;
let wait = 'unnamed';
let shown = false;
/** @type {boolean | null | undefined} as the player chose, null for the size to decide */
let choice;
/** @type {number | null} */
let request = null;
let lastText = '';
/**
 * The grid's space as the browser last laid it out, told by a ResizeObserver: read at each
 * update it would make the browser lay the page out there and then.
 * @type {{width: number, height: number} | null}
 */
let space = null;

// The cell width the grid gets in the space the page leaves it.
function cellsTooSmall() {
  return space !== null && cellWidth(space.width, space.height) < SMALLEST_CELL;
}

// Read once, at the first need.
function chosen() {
  if (choice === undefined) {
    const kept = stored(CHOICE);
    choice = kept === 'on' ? true : kept === 'off' ? false : null;
  }
  return choice;
}

/**
 * Each line a paragraph.
 * @param {string} id
 * @param {string[]} lines
 */
function fill(id, lines) {
  const holder = element(id);
  holder.replaceChildren(...lines.map((line) => {
    const paragraph = document.createElement('p');
    paragraph.textContent = line;
    return paragraph;
  }));
}

function render() {
  request = null;
  if (!shown) return;
  const view = largeText(hooks.rows(), wait, places, glyphs, waitCaptions);
  // Drawn again only when the words changed.
  const text = JSON.stringify(view);
  if (text === lastText) return;
  lastText = text;
  fill('large-question', view.question);
  fill('large-context', view.context);
  fill('large-tokens', view.tokens);
  fill('large-rest', view.rest);
  keepInSight(element('large-question').lastElementChild);
}

/**
 * The question's last line, where an answer is typed, stays in sight however large the
 * text: the view alone scrolls, never the page around it.
 * @param {Element | null} line
 */
function keepInSight(line) {
  if (!(line instanceof HTMLElement)) return;
  const view = element('large-view');
  const bottom = line.offsetTop + line.offsetHeight;
  if (bottom > view.scrollTop + view.clientHeight) view.scrollTop = bottom - view.clientHeight;
  if (line.offsetTop < view.scrollTop) view.scrollTop = line.offsetTop;
}

function schedule() {
  if (shown && request === null) request = requestAnimationFrame(render);
}

// Shown by the player's choice, else where the cells are too small; decided once the space
// is known.
function update() {
  if (space === null) return;
  const small = cellsTooSmall();
  const kept = chosen();
  const show = kept === null ? small : kept;
  element('large-text').setAttribute('aria-pressed', show ? 'true' : 'false');
  element('turn-hint').hidden = !(show && small && kept === null &&
    document.body.classList.contains('touch-on') && innerHeight > innerWidth);
  if (show !== shown) {
    shown = show;
    document.body.classList.toggle('large-text', show);
    element('large-view').hidden = !show;
    element('large-bar').hidden = !show;
    lastText = '';
    schedule();
  }
  // The view starts below the bar, whose height follows the text size and the window.
  if (shown) element('large-view').style.top = element('large-bar').offsetHeight + 'px';
}

/**
 * The player's choice is kept only where it differs from what the size alone would show.
 * @param {boolean} show
 */
function choose(show) {
  choice = show === cellsTooSmall() ? null : show;
  if (choice === null) forget(CHOICE);
  else store(CHOICE, show ? 'on' : 'off');
  update();
}

// Watched from the game's first frame on, so that the first report, and the stored choice
// it reads, come in the frame that paints that frame, after the paint: the view still shows
// before anything is seen where it should.
let watching = false;
function watchSpace() {
  if (watching) return;
  watching = true;
  new ResizeObserver((entries) => {
    const box = entries[entries.length - 1].contentRect;
    space = {width: box.width, height: box.height};
    update();
  }).observe(element('screen-space'));
}

element('large-text').addEventListener('click', () => choose(!shown));
element('show-grid').addEventListener('click', () => choose(false));
hooks.on('present', watchSpace);
hooks.on('present', schedule);
hooks.on('wait', (next) => {
  wait = next.kind;
  lastText = '';
  schedule();
});
hooks.on('settled', update);
