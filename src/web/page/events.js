// SPDX-License-Identifier: GPL-3.0-or-later
// The page's events by name, what the game did, for every part of the page that listens.

/**
 * @typedef {import('./frame.js').Frame} Frame
 * @typedef {{kind: string, longestText: number}} Wait  a name of tables.keyWaits, and the
 *   longest text the wait takes
 * @typedef {object} Events
 * @property {Frame} present  after each frame the game presents (read only)
 * @property {undefined} settled  the game waits for a key and none is queued
 * @property {Wait} wait  the game names what its next keys are for
 * @property {undefined} ended  a run has ended and Enter starts the next
 * @property {undefined} bell  at each bell, heard or not, before it sounds
 */

/** @type {{[E in keyof Events]: ((value: Events[E]) => void)[]}} */
const listeners = {present: [], settled: [], wait: [], ended: [], bell: []};

/**
 * @template {keyof Events} E
 * @param {E} name
 * @param {(value: Events[E]) => void} listener
 */
export function on(name, listener) {
  listeners[name].push(listener);
}

/**
 * @template {keyof Events} E
 * @param {E} name
 * @param {Events[E]} [value]
 */
export function emit(name, value) {
  for (const listener of listeners[name]) listener(/** @type {Events[E]} */ (value));
}
