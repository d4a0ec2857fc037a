// SPDX-License-Identifier: GPL-3.0-or-later
// The page for every player: the grid's rows as text beside the canvas, a live region that
// speaks each settled update, and the buttons for sound and blinking.
import {store, stored} from './choices.js';
import {element} from './elements.js';
import {afterFirstScreen, firstScreenShown} from './first_screen.js';
import {frame} from './frame.js';
import {hooks} from './hooks.js';
import {rowsText} from './screen_text.js';

const FLASH_MS = 150;         // a bell seen instead of heard: the grid's border lit once
const FLASH_GAP_MS = 500;     // so that bells in a row never flash more than twice a second
const CONTROLS_SHOWN_MS = 3000;

/** @type {HTMLElement[]} */
const textRows = [];
/** @type {number | null} */
let rowsRequest = null;
let lastSpoken = 0;  // the version of the narrator's words last put in the live region

// Each row's element is touched only when its text changed.
/** @param {string[]} rows */
function showRows(rows) {
  let holder = element('screen-text');
  rowsText(rows).forEach(function (text, i) {
    if (!textRows[i]) textRows[i] = holder.appendChild(document.createElement('div'));
    if (textRows[i].textContent !== text) textRows[i].textContent = text;
  });
}

// A backlog of keys presents many frames between two paints: the text follows once a frame.
function scheduleRows() {
  if (rowsRequest !== null) return;
  rowsRequest = requestAnimationFrame(function () {
    rowsRequest = null;
    showRows(hooks.rows());
  });
}

function speakSettled() {
  // The rows are shown here at once: no need for the frame's turn as well. The first screen's
  // follow in the frame that paints it, after the paint.
  if (!firstScreenShown()) {
    scheduleRows();
  } else {
    if (rowsRequest !== null) cancelAnimationFrame(rowsRequest);
    rowsRequest = null;
    showRows(hooks.rows());
  }
  // The game's own narrator says what changed, as the terminal's line mode does. One text for
  // the whole update: a screen reader speaks each piece added to a live region as a message
  // of its own, in the order its events arrive rather than the page's.
  let words = frame.wordsVersion !== lastSpoken ? frame.words : '';
  lastSpoken = frame.wordsVersion;
  element('spoken').textContent = words;
}

// A button that is on or off; `apply` takes each state, the first at once.
/**
 * @param {HTMLElement} button
 * @param {boolean} on
 * @param {(state: boolean) => void} apply
 */
function toggle(button, on, apply) {
  /** @param {boolean} state */
  function set(state) {
    button.setAttribute('aria-pressed', state ? 'true' : 'false');
    apply(state);
  }
  button.addEventListener('click', function () {
    set(button.getAttribute('aria-pressed') !== 'true');
  });
  set(on);
  return set;
}

let soundOn = true;
let lastFlash = -Infinity;

function flashBorder() {
  let now = performance.now();
  if (now - lastFlash < FLASH_GAP_MS) return;
  lastFlash = now;
  let canvas = element('screen');
  canvas.classList.add('bell');
  setTimeout(function () { canvas.classList.remove('bell'); }, FLASH_MS);
}

function setUpControls() {
  let controls = element('controls');
  /** @type {ReturnType<typeof setTimeout> | undefined} */
  let hideTimer;
  function showControls() {
    controls.classList.add('shown');
    clearTimeout(hideTimer);
    hideTimer = setTimeout(function () { controls.classList.remove('shown'); },
      CONTROLS_SHOWN_MS);
  }
  // A mouse, not the mouse events a browser makes of a tap, which would cover the grid.
  window.addEventListener('pointermove', function (event) {
    if (event.pointerType === 'mouse') showControls();
  });

  setUpSound();
  // Steady where the system asks for less motion, until the player says otherwise.
  /** @type {{matches: boolean, addEventListener?: MediaQueryList['addEventListener']}} */
  const lessMotion = window.matchMedia ?
    window.matchMedia('(prefers-reduced-motion: reduce)') : {matches: false};
  let setBlinking = toggle(element('blinking'), !lessMotion.matches, hooks.setBlinking);
  if (lessMotion.addEventListener) {
    lessMotion.addEventListener('change', function () { setBlinking(!lessMotion.matches); });
  }
}

// The stored choice is read once, when the page has shown its first screen or at a bell
// before that, whichever comes first.
let soundSetUp = false;
function setUpSound() {
  if (soundSetUp) return;
  soundSetUp = true;
  let sound = element('sound');
  toggle(sound, stored('sound') !== 'off', function (on) {
    soundOn = on;
    hooks.setSound(on);
  });
  // Only the player's own choice is kept.
  sound.addEventListener('click', function () {
    store('sound', soundOn ? 'on' : 'off');
  });
}

// What the first screen does not need waits until it is painted: reading the stored
// choice, asking for the system's motion setting and moving the focus each make the browser
// work out the page's layout while the script runs.
afterFirstScreen(function () {
  setUpControls();
  element('game-keys').focus({preventScroll: true});
});

// A click on the grid leaves the keys with the game's field, wherever the focus was.
element('screen-space').addEventListener('mousedown', function (event) {
  event.preventDefault();
  element('game-keys').focus({preventScroll: true});
});

hooks.on('present', scheduleRows);
hooks.on('settled', speakSettled);
hooks.on('bell', function () {
  setUpSound();
  if (!soundOn) flashBorder();
});
