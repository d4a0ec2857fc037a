// SPDX-License-Identifier: GPL-3.0-or-later
// What the touch panel offers at each kind of wait the game names, the keys' labels, and the
// key press each key sends: data and arithmetic, no page.

/** @typedef {{key: string, label?: string, wide?: boolean, control?: boolean}} KeyItem */
/**
 * A kind of wait: its keys, whether the exit key shows (only where Esc ends the game),
 * whether typing on the device's keyboard makes sense, and whether the page's blinking
 * button joins them (the winner's name blinks; elsewhere nothing does).
 * @typedef {{keys: (string | KeyItem)[], exit?: boolean, typing?: boolean,
 *   blinking?: boolean}} WaitKeys
 */

/** @type {KeyItem} */
export const ANY = {key: 'Enter', label: 'Enter', wide: true};
const DIGITS = '1234567890'.split('');
const EDITING = ['ArrowLeft', 'ArrowRight', 'Home', 'End', 'Insert', 'Delete'];

/** @type {Record<string, WaitKeys>} */
export const WAITS = {
  unnamed: {keys: []},
  anyKey: {keys: [ANY], exit: true},
  anyKeyNoExit: {keys: [ANY], blinking: true},
  playerCount: {keys: ['1', '2', '3', '4'], exit: true},
  yesNo: {keys: ['y', 'n'], exit: true},
  amountLine: {keys: DIGITS.concat(['.', 'n', 'Backspace', 'Enter'], EDITING), typing: true},
  answer: {keys: DIGITS.concat(['.', 'Backspace', 'Enter']), exit: true, typing: true},
  name: {keys: ['Backspace', 'Enter'], exit: true, typing: true},
  lotteryDigit: {keys: '123456789'.split('')}
};

/**
 * Labels and places of the keys that are not one character. An arrow is only a picture, and
 * the word beside it names the key for everyone.
 * @type {Record<string, {label: string, code: string, name?: string, arrow?: string}>}
 */
export const NAMED = {
  Enter: {label: 'Enter', code: 'Enter'},
  Backspace: {label: 'Back', name: 'Backspace', code: 'Backspace'},
  ArrowLeft: {label: 'Left', arrow: '\u2190', code: 'ArrowLeft'},
  ArrowRight: {label: 'Right', arrow: '\u2192', code: 'ArrowRight'},
  Home: {label: 'Home', code: 'Home'},
  End: {label: 'End', code: 'End'},
  Insert: {label: 'Ins', name: 'Insert', code: 'Insert'},
  Delete: {label: 'Del', name: 'Delete', code: 'Delete'},
  Escape: {label: 'Exit', name: 'Exit the game', code: 'Escape'}
};

// The controls (the exit, the device keyboard, hiding the keys, full screen) take two keys'
// room each, for their words.
const CONTROL = {room: 2};

/** @param {string} wait */
export function waitKeys(wait) {
  return WAITS[wait] || WAITS.unnamed;
}

/**
 * Every set of items the panel may show, as the layout counts their room, so that the panel
 * keeps one size from wait to wait.
 * @param {number} controls  the buttons that stay whatever the wait
 * @param {boolean} hidden  whether the player hid the keys
 */
export function itemSets(controls, hidden) {
  const always = Array(controls).fill(CONTROL);
  if (hidden) return [always];
  const sets = Object.values(WAITS).map((kind) => {
    const items = kind.keys.map((key) => (key === ANY ? {room: 0, rows: 2} : {room: 1}));
    if (kind.exit) items.push(CONTROL);
    if (kind.typing) items.push(CONTROL);
    if (kind.blinking) items.push(CONTROL);
    return items.concat(always);
  });
  // The exit question: its line, and its two answers.
  sets.push([{room: 0}, CONTROL, CONTROL].concat(always));
  return sets;
}

/**
 * What a key sends, as a keyboard event would carry it.
 * @param {string} key
 * @returns {import('./keys.js').KeyRecord}
 */
export function recordOf(key) {
  const named = NAMED[key];
  const code = named ? named.code : /[0-9]/.test(key) ? 'Digit' + key :
    key === '.' ? 'Period' : 'Key' + key.toUpperCase();
  return {key, code, ctrlKey: false, altKey: false, shiftKey: false};
}
