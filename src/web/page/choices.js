// SPDX-License-Identifier: GPL-3.0-or-later
// The player's choices the page keeps across visits (sound, large text), where the browser
// allows storage at all; else each holds for this visit only.
const PREFIX = 'pocketchanger.';

/** @param {string} name */
export function stored(name) {
  try {
    return window.localStorage.getItem(PREFIX + name);
  } catch (refused) {
    return null;
  }
}

/**
 * @param {string} name
 * @param {string} value
 */
export function store(name, value) {
  try {
    window.localStorage.setItem(PREFIX + name, value);
  } catch (refused) {
    // The choice holds for this visit only.
  }
}

/** @param {string} name */
export function forget(name) {
  try {
    window.localStorage.removeItem(PREFIX + name);
  } catch (refused) {
    // Nothing was kept.
  }
}
