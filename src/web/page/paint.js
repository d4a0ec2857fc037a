// SPDX-License-Identifier: GPL-3.0-or-later
// When the grid is painted: once a frame of the browser's after a change, and on the blink's
// beat while some cell blinks and blinking is allowed.
import {element} from './elements.js';
import {frame} from './frame.js';
import {cellsLookedAt, paint} from './renderer.js';

const BLINK_MS = 500;  // half a period, as terminals blink text

let blinkHidden = false;
/** @type {ReturnType<typeof setInterval> | null} */
let blinkTimer = null;
/** @type {number | null} */
let paintRequest = null;
let blinkAllowed = true;

// For measurements: when the last frame was painted (ms), paints so far, and the cells the
// last one painted and compared.
export const paintTiming = {lastPaint: 0, paints: 0, cellsPainted: 0, cellsLookedAt: 0};

function paintNow() {
  paintRequest = null;
  const space = element('screen-space');
  paintTiming.cellsPainted = paint(/** @type {HTMLCanvasElement} */ (element('screen')), frame,
    blinkHidden, {width: space.clientWidth, height: space.clientHeight});
  paintTiming.cellsLookedAt = cellsLookedAt();
  paintTiming.lastPaint = performance.now();
  paintTiming.paints++;
}

export function schedulePaint() {
  if (paintRequest === null) paintRequest = requestAnimationFrame(paintNow);
}

// One timer, and only while some cell blinks.
export function updateBlink() {
  const blinking = blinkAllowed && frame.blinking > 0;
  if (blinking && blinkTimer === null) {
    blinkTimer = setInterval(() => {
      blinkHidden = !blinkHidden;
      schedulePaint();
    }, BLINK_MS);
  } else if (!blinking && blinkTimer !== null) {
    stopBlinking();
  }
}

export function stopBlinking() {
  if (blinkTimer !== null) clearInterval(blinkTimer);
  blinkTimer = null;
  blinkHidden = false;
}

export function blinkTimerRuns() {
  return blinkTimer !== null;
}

/**
 * Whether blinking text blinks, or is painted steady.
 * @param {boolean} on
 */
export function setBlinking(on) {
  if (on === blinkAllowed) return;
  blinkAllowed = on;
  updateBlink();
  schedulePaint();
}
