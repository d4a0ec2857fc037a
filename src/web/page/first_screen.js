// SPDX-License-Identifier: GPL-3.0-or-later
// What the first screen does not need waits until it has been painted: the frame after the
// game first waits, then a task, so that none of it delays the player's first sight of the
// game.
import {on} from './events.js';

/** @type {(() => void)[]} */
const waiting = [];
let shown = false;
let asked = false;

// The first frame's paint was asked for when the game presented it, so this frame's turn
// comes after it.
function afterThisFrame() {
  if (asked) return;
  asked = true;
  requestAnimationFrame(() => setTimeout(() => {
    shown = true;
    for (const callback of waiting.splice(0)) callback();
  }));
}

/**
 * Runs `callback` once the first screen has been painted, at once if it has.
 * @param {() => void} callback
 */
export function afterFirstScreen(callback) {
  if (shown) callback();
  else waiting.push(callback);
}

// Whether the first screen has been painted and what waited for it has run.
export function firstScreenShown() {
  return shown;
}

on('settled', afterThisFrame);
// A run that ends before it ever waits has nothing more to paint.
on('ended', afterThisFrame);
