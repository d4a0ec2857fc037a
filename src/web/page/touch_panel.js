// SPDX-License-Identifier: GPL-3.0-or-later
// The touch panel: on-screen keys that fit what the game waits for, the controls that stay
// (hide the keys, full screen, sound, large text), and the panel's place beside the grid. It
// knows the page only through the host handed to start().
import {make} from './elements.js';
import {fillQuestion, focusGoOn} from './exit_question.js';
import {closeKeyboard, fitField, openKeyboard, setLongestText, takeField} from './touch_field.js';
import {fit} from './touch_layout.js';
import {keyButton, padOf} from './touch_pad.js';
import {touchStyle} from './touch_style.js';
import {onActivate} from './touch_tap.js';
import {WAITS, itemSets, recordOf, waitKeys} from './touch_waits.js';

/**
 * @typedef {import('./touch_waits.js').KeyItem} KeyItem
 * @typedef {object} TouchHost
 * @property {(record: import('./keys.js').KeyRecord, at: number) => unknown} sendKey
 * @property {(text: string, at: number) => unknown} sendText
 * @property {() => void} refit  the grid's space changed
 * @property {HTMLElement} grid  the element whose tap counts as a key
 * @property {HTMLInputElement} field  the text field that holds the focus for the game's keys
 * @property {Record<string, string>} captions  a line of words by the name of the wait it
 *   describes, where the game's screen does not say what the wait takes
 */

/** @type {TouchHost} */
let host;
let wait = 'unnamed';
let shown = false;
let hidden = false;     // hidden by the player
let asking = false;     // the exit question is open
let more = false;       // the line editor's keys show in place of 1 to 9
/** @type {HTMLElement} */
let panel;
/** @type {HTMLElement} */
let keysBox;
/** @type {HTMLElement[]} the buttons that stay whatever the wait */
const controls = [];
/**
 * The page's buttons that join the panel at some waits only, by the flag of the wait that
 * calls them, and where each lives off the panel.
 * @type {{button: HTMLElement, flag: 'blinking' | 'results', home: Node}[]}
 */
const visitors = [];

/**
 * @param {string} label
 * @param {string} action
 * @param {Record<string, string>} [attributes]
 */
function control(label, action, attributes) {
  return make('button', Object.assign({type: 'button', 'class': 'touch-key touch-control',
    'data-action': action}, attributes || {}), label);
}

/**
 * @param {string} key
 * @param {number} at
 */
function send(key, at) {
  host.sendKey(recordOf(key), at);
}

// Where the page's content is, for a screen reader's landmarks.
function pageMain() {
  return /** @type {HTMLElement} */ (document.querySelector('main') || document.body);
}

// The panel's keys for the wait, or the exit question while it is open, and the controls
// after them.
function fill() {
  const active = document.activeElement;
  const focused = active instanceof HTMLElement && keysBox.contains(active) ? active : null;
  keysBox.textContent = '';
  fillKeys();
  controls.forEach((button) => keysBox.appendChild(button));
  placeBlinking();
  addCaption();
  // A button worked from the keyboard may be gone with its wait: the focus goes back to the
  // game area rather than to nowhere, and stays on a control that is still there.
  if (focused && document.activeElement !== focused) {
    (focused.isConnected ? focused : host.field).focus({preventScroll: true});
  }
}

// The blinking button on the panel at the waits that show blinking text, so that a finger
// can stop it too; the results button where any key goes on (the roll and the win screen),
// where the panel has room for it without a smaller grid. Back above the grid otherwise,
// where a mouse and a screen reader find them.
function placeBlinking() {
  for (const visitor of visitors) {
    const button = visitor.button;
    const onPanel = Boolean(waitKeys(wait)[visitor.flag]) && !asking && !hidden;
    button.classList.toggle('touch-key', onPanel);
    button.classList.toggle('touch-control', onPanel);
    if (onPanel) keysBox.insertBefore(button, keysBox.children[1] || null);
    else if (button.parentNode !== visitor.home) visitor.home.appendChild(button);
    // Above the grid the results button would lie over the panel's top keys, where a mouse
    // on a touch screen shows the page's buttons: with the panel shown it waits for its turn.
    if (visitor.flag === 'results') button.hidden = !onPanel;
  }
}

function fillKeys() {
  if (asking) {
    fillQuestion(keysBox, (event) => {
      ask(false);
      send('Escape', event.timeStamp);
    }, () => ask(false));
    return;
  }
  keysBox.removeAttribute('role');
  keysBox.removeAttribute('aria-labelledby');
  if (hidden) return;
  const kind = waitKeys(wait);
  keysBox.appendChild(padOf(kind, more, send));
  // A finger slips, so the exit key asks first.
  if (kind.exit) {
    keysBox.appendChild(keyButton({key: 'Escape', control: true}, send, () => ask(true)));
  }
  if (kind.typing) {
    const keyboard = make('button', {type: 'button', 'class': 'touch-key touch-control',
      'data-key': 'Keyboard'}, 'Keyboard');
    onActivate(keyboard, openKeyboard);
    keysBox.appendChild(keyboard);
  }
  if (kind.more) keysBox.appendChild(moreKeys());
}

// The line editor's keys in place of 1 to 9, and back.
function moreKeys() {
  const button = control('More keys', 'more-keys', {'aria-expanded': more ? 'true' : 'false'});
  onActivate(button, () => {
    const focused = document.activeElement === button;
    more = !more;
    fill();
    // The new button stands where the old one was: a keyboard's focus stays on it.
    const again = keysBox.querySelector('[data-action="more-keys"]');
    if (focused && again instanceof HTMLElement) again.focus({preventScroll: true});
  });
  return button;
}

/** @param {string} name */
function captionOf(name) {
  return host.captions[name] || '';
}

// After the controls, so that the pad keeps its place; the pad's group is described by it.
function addCaption() {
  const text = waitKeys(wait).caption && !hidden && !asking ? captionOf(wait) : '';
  if (!text) return;
  keysBox.appendChild(make('p', {'class': 'touch-caption', id: 'touch-caption'}, text));
  const pad = keysBox.querySelector('.touch-pad');
  if (pad) pad.setAttribute('aria-describedby', 'touch-caption');
}

/** @param {boolean} open */
function ask(open) {
  asking = open;
  fill();
  if (open) focusGoOn(keysBox);
}

function refit() {
  if (!shown) return;
  const place = fit({width: window.innerWidth, height: window.innerHeight},
    itemSets(controls.length, hidden, (name) => captionOf(name) !== ''));
  const style = panel.style;
  style.left = place.panel.left + 'px';
  style.top = place.panel.top + 'px';
  style.width = place.panel.width + 'px';
  style.height = place.panel.height + 'px';
  style.setProperty('--touch-key', place.key + 'px');
  style.setProperty('--touch-slots', String(place.slots));
  style.setProperty('--touch-gap', place.gap + 'px');
  panel.className = 'touch-' + place.side;
  const body = document.body.style;
  body.paddingRight = place.side === 'beside' ? place.panel.width + 'px' : '0';
  body.paddingBottom = place.side === 'below' ? place.panel.height + 'px' : '0';
  host.refit();
}

// The panel is made when it first shows: a page without a touch screen never needs it.
function show() {
  if (shown) return;
  shown = true;
  closeKeyboard();
  buildPanel();
  document.body.classList.add('touch-on');
  refit();
}

function buildPanel() {
  const style = make('style');
  style.textContent = touchStyle;
  document.head.appendChild(style);
  panel = make('div', {id: 'touch-panel', role: 'region', 'aria-label': 'Touch keys'});
  keysBox = make('div', {'class': 'touch-keys'});
  const toggle = control('Hide keys', 'toggle-keys', {'aria-expanded': 'true'});
  onActivate(toggle, () => setHidden(!hidden, toggle));
  controls.push(toggle);
  const root = document.documentElement;
  if (root.requestFullscreen && document.fullscreenEnabled !== false) {
    const full = control('Full screen', 'full-screen');
    onActivate(full, () => {
      if (document.fullscreenElement) document.exitFullscreen();
      else root.requestFullscreen().catch(() => {});
    });
    document.addEventListener('fullscreenchange', () => {
      full.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
    });
    controls.push(full);
  }
  // The page's sound button joins these, so that a tablet in a classroom can be quiet; its
  // large-text button, so that a finger can switch between the text and the grid; and the
  // rules, above the grid out of a finger's reach.
  for (const id of ['sound', 'large-text', 'how-to-play']) {
    const button = document.getElementById(id);
    if (!button) continue;
    button.classList.add('touch-key', 'touch-control');
    controls.push(button);
  }
  for (const flag of /** @type {('blinking' | 'results')[]} */ (['blinking', 'results'])) {
    const button = document.getElementById(flag);
    if (button && button.parentNode) visitors.push({button, flag, home: button.parentNode});
  }
  panel.appendChild(keysBox);
  pageMain().appendChild(panel);
  fill();
}

/**
 * @param {boolean} on
 * @param {HTMLElement} toggle
 */
function setHidden(on, toggle) {
  hidden = on;
  toggle.textContent = on ? 'Show keys' : 'Hide keys';
  toggle.setAttribute('aria-expanded', on ? 'false' : 'true');
  fill();
  refit();
}

/** @param {TouchHost} theHost */
export function start(theHost) {
  host = theHost;
  // A keyboard's dead keys and input methods compose into the field as well.
  takeField(host, host.field);

  // A tap on the grid is the large key where any key goes on, and opens the keyboard where
  // a name is typed.
  onActivate(host.grid, (event) => {
    if (!shown) return;
    if (waitKeys(wait).any) send('Enter', event.timeStamp);
    else if (wait === 'name') openKeyboard();
  });
  // Asked in the first frame, where the browser lays the page out anyway and before the grid
  // is first painted: a media query asked while the script runs makes the browser work out
  // the page's style and layout there and then.
  requestAnimationFrame(() => {
    if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) show();
  });
  window.addEventListener('touchstart', show, {passive: true, capture: true});
  window.addEventListener('resize', refit);
}

/**
 * The kind of key the game waits for now, by its name, and the longest text it takes.
 * @param {string} kind
 * @param {number} longest
 */
export function setWait(kind, longest) {
  setLongestText(longest || 0);
  if (kind === wait) return;
  wait = kind;
  // A key from the keyboard may have moved the game on while the question was open.
  asking = false;
  more = false;
  fitField(waitKeys(wait));
  // The field keeps the focus at every wait, so that a screen reader is never moved; the
  // device's keyboard, opened by the Keyboard key, closes where no text is typed.
  if (shown && !waitKeys(wait).typing) closeKeyboard();
  if (panel) fill();
}

// For tests and measurements: the kinds of wait the panel knows, and the one it shows.
export const touchState = {waits: WAITS, wait: () => wait, shown: () => shown};
