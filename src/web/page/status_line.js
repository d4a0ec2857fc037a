// SPDX-License-Identifier: GPL-3.0-or-later
// What the page says below the grid: that a run has ended, or that the game stopped on a
// fault, after which it takes no more keys.
import {element} from './elements.js';
import {schedulePaint, stopBlinking} from './paint.js';

let faulted = false;

/**
 * @param {string} text  "" hides the line
 * @param {string} [kind]  'ended' or 'fault', for its look
 */
export function say(text, kind) {
  const status = element('status');
  status.textContent = text;
  status.className = kind || '';
  status.hidden = !text;
  schedulePaint();  // the grid refits to the space left
}

/** @param {string} message */
export function fault(message) {
  if (faulted) return;
  faulted = true;
  stopBlinking();
  say('Pocketchanger stopped because of a fault (' + message + '). ' +
    'Reload the page to start again.', 'fault');
}

export function hasFaulted() {
  return faulted;
}

// The line's text, "" when it is hidden.
export function statusText() {
  const status = element('status');
  return status.hidden ? '' : status.textContent || '';
}
