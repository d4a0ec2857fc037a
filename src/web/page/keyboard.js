// SPDX-License-Identifier: GPL-3.0-or-later
// The window's keyboard and mouse for the game, and its size: keys go to the game unless a
// page control of their own has the focus, a click starts the next run, and the grid is
// painted again when the window or its pixel ratio changes.
import {startAudio} from './bell.js';
import {afterFirstScreen} from './first_screen.js';
import {pressKey, restart} from './key_feed.js';
import {schedulePaint} from './paint.js';

// For measurements: when the last key the game took came (ms).
export const keyTiming = {lastKey: 0};

// The keys that work a focused control of the page (a button presses on Enter or Space, Tab
// moves on) stay with it; every other key, Esc among them, still goes to the game at once.
const CONTROL_KEYS = ['Enter', ' ', 'Tab'];

/**
 * Whether the focus is on one of the page's own controls rather than where keys are the
 * game's: the game area, or a text field that hands its keys on (marked data-game-keys).
 * @param {EventTarget | null} target
 */
function onPageControl(target) {
  return target instanceof Element && target !== document.body &&
    target !== document.documentElement && !target.closest('[data-game-keys]');
}

window.addEventListener('keydown', (event) => {
  startAudio();
  // An open dialog's keys are its own even where the focus has left its elements, as a
  // screen reader's reading moves it: Esc then still closes the dialog.
  if (document.querySelector('dialog[open]')) return;
  if (CONTROL_KEYS.indexOf(event.key) >= 0 && onPageControl(event.target)) return;
  if (!pressKey(event)) return;  // the browser's own key
  event.preventDefault();
  keyTiming.lastKey = event.timeStamp;
});
window.addEventListener('mousedown', (event) => {
  startAudio();
  // A click inside a dialog is the dialog's: it starts no run beneath it.
  if (event.target instanceof Element && event.target.closest('dialog')) return;
  // A click on a button works the button alone: the focus stays where the keys went, so
  // that keys typed next reach the game, and an ended run waits on.
  if (event.target instanceof Element && event.target.closest('button')) {
    event.preventDefault();
    return;
  }
  restart();
});
window.addEventListener('resize', schedulePaint);

// A window moved to a screen of another scale may keep its size, and then no resize comes:
// the grid is painted again for the new pixel ratio, and the watch set for the next one. The
// first watch is set once the first screen is painted: a media query asked while the script
// runs makes the browser work out the page's style and layout there and then.
function watchPixelRatio() {
  if (!window.matchMedia) return;
  window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)')
    .addEventListener('change', () => {
      schedulePaint();
      watchPixelRatio();
    }, {once: true});
}
afterFirstScreen(watchPixelRatio);
