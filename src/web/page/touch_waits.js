// SPDX-License-Identifier: GPL-3.0-or-later
// What the touch panel offers at each kind of wait the game names, the keys' places on the
// pad and their labels, and the key press each key sends: data and arithmetic, no page.

/** @typedef {{key: string, label?: string, control?: boolean}} KeyItem */
/**
 * A kind of wait: its keys, and their labels where the wait gives them words; whether any
 * key goes on (Enter stands for them all, as a tap on the grid does); whether the exit key
 * shows (only where Esc ends the game), whether typing on the device's keyboard makes sense,
 * the line editor's keys that wait behind "More keys", whether the page's
 * blinking button joins them (the winner's name blinks; elsewhere nothing does), whether the
 * results button does (where any key goes on, the panel has room), and whether
 * a caption says what the wait takes. The device's keyboard opens to fit the wait (`input`,
 * its inputmode), its Enter saying what Enter does there (`enter`, its enterkeyhint).
 * @typedef {{keys: string[], labels?: Record<string, string>, any?: boolean, exit?: boolean,
 *   typing?: boolean, more?: string[], blinking?: boolean, results?: boolean, caption?: boolean,
 *   input: string, enter: string}} WaitKeys
 */

// One number pad on every device and either way up, four keys across and four down: the
// digits as on a phone, 0 below the middle with the point and Back beside it, Y and N at the
// right, and Enter below them, always in the same place. A wait shows only the keys it
// takes, each in its own place, so that the pad's shape never changes; behind "More keys"
// the line editor's keys stand where 1 to 9 were. Each place is [column, row, rows tall].
export const PAD = {columns: 4, rows: 4};
/** @type {Record<string, number[]>} */
export const PLACES = {
  '1': [1, 1], '2': [2, 1], '3': [3, 1], '4': [1, 2], '5': [2, 2], '6': [3, 2],
  '7': [1, 3], '8': [2, 3], '9': [3, 3], '.': [1, 4], '0': [2, 4], Backspace: [3, 4],
  y: [4, 1], n: [4, 2], Enter: [4, 3, 2],
  ArrowLeft: [1, 1], ArrowRight: [2, 1], Home: [1, 2], End: [2, 2], Insert: [1, 3],
  Delete: [2, 3]
};
const DIGITS = '1234567890'.split('');
const EDITING = ['ArrowLeft', 'ArrowRight', 'Home', 'End', 'Insert', 'Delete'];

/** @type {Record<string, WaitKeys>} */
export const WAITS = {
  unnamed: {keys: [], input: 'none', enter: 'enter'},
  anyKey: {keys: ['Enter'], any: true, exit: true, results: true, input: 'none', enter: 'go'},
  anyKeyNoExit: {keys: ['Enter'], any: true, blinking: true, results: true, input: 'none',
    enter: 'go'},
  playerCount: {keys: ['1', '2', '3', '4'], exit: true, input: 'numeric', enter: 'next'},
  yesNo: {keys: ['y', 'n'], labels: {y: 'Yes', n: 'No'}, exit: true, input: 'text',
    enter: 'next'},
  amountLine: {keys: DIGITS.concat(['.', 'n', 'Backspace', 'Enter']), more: EDITING,
    typing: true, caption: true, input: 'decimal', enter: 'next'},
  answer: {keys: DIGITS.concat(['.', 'Backspace', 'Enter']), exit: true, typing: true,
    input: 'decimal', enter: 'done'},
  name: {keys: ['Backspace', 'Enter'], exit: true, typing: true, input: 'text', enter: 'next'},
  lotteryDigit: {keys: '123456789'.split(''), input: 'numeric', enter: 'done'}
};

/**
 * The keys that are not one character, in plain words.
 * @type {Record<string, {label: string, code: string, name?: string}>}
 */
export const NAMED = {
  Enter: {label: 'Enter', code: 'Enter'},
  Backspace: {label: 'Back', name: 'Backspace', code: 'Backspace'},
  ArrowLeft: {label: 'Left', code: 'ArrowLeft'},
  ArrowRight: {label: 'Right', code: 'ArrowRight'},
  Home: {label: 'Home', code: 'Home'},
  End: {label: 'End', code: 'End'},
  Insert: {label: 'Insert', code: 'Insert'},
  Delete: {label: 'Delete', code: 'Delete'},
  Escape: {label: 'Exit', name: 'Exit the game', code: 'Escape'}
};

// The controls (the exit, the device keyboard, more keys, hiding the keys, full screen) take
// two keys' room each, for their words, and so does a caption; the pad takes its own.
const CONTROL = {room: 2};
const PAD_ITEM = {room: PAD.columns, rows: PAD.rows};

/** @param {string} wait */
export function waitKeys(wait) {
  return WAITS[wait] || WAITS.unnamed;
}

/**
 * Every set of items the panel may show, as the layout counts their room, so that the panel
 * keeps one size from wait to wait.
 * @param {number} controls  the buttons that stay whatever the wait
 * @param {boolean} hidden  whether the player hid the keys
 * @param {(wait: string) => boolean} captioned  whether a wait of that name shows a caption
 */
export function itemSets(controls, hidden, captioned) {
  const always = Array(controls).fill(CONTROL);
  if (hidden) return [always];
  const sets = Object.keys(WAITS).map((name) => {
    const kind = WAITS[name];
    /** @type {import('./touch_layout.js').Item[]} */
    const items = [PAD_ITEM];
    for (const has of [kind.exit, kind.typing, kind.more, kind.blinking, kind.results]) {
      if (has) items.push(CONTROL);
    }
    return items.concat(always, kind.caption && captioned(name) ? [CONTROL] : []);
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
