// SPDX-License-Identifier: GPL-3.0-or-later
// The game's text field, which holds the focus for the keyboard's keys, the device's own
// keyboard and a keyboard's composed letters: what is typed, composed or pasted into it
// reaches the game as typed keys, and the field stays empty.
import {recordOf} from './touch_waits.js';

/**
 * Where the field's keys and text go.
 * @typedef {{sendKey: (record: import('./keys.js').KeyRecord, at: number) => unknown,
 *   sendText: (text: string, at: number) => unknown}} FieldHost
 */

/** @type {FieldHost} */
let host = {sendKey() {}, sendText() {}};
let longestText = 0;
let composing = false;
let wanted = 'text';  // the device keyboard's kind for the wait
/** @type {HTMLInputElement | null} */
let field = null;

/**
 * Characters typed or pasted into the field, each the game's key as if typed; a paste no
 * longer than the field it lands in takes.
 * @param {string | null} text
 * @param {boolean} pasted
 * @param {number} at
 */
function sendText(text, pasted, at) {
  let characters = Array.from(text || '');
  if (pasted) characters = characters.slice(0, longestText);
  if (characters.length) host.sendText(characters.join(''), at);
}

/** @param {number} at */
function flushField(at) {
  const input = /** @type {HTMLInputElement} */ (field);
  const text = input.value;
  input.value = '';
  sendText(text, false, at);
}

/**
 * Takes the page's field, once.
 * @param {FieldHost} theHost
 * @param {HTMLInputElement} input
 */
export function takeField(theHost, input) {
  host = theHost;
  field = input;
  input.addEventListener('beforeinput', (event) => {
    const type = event.inputType;
    if (type === 'insertCompositionText' || event.isComposing) return;
    if (type === 'insertLineBreak' || type === 'insertParagraph') {
      host.sendKey(recordOf('Enter'), event.timeStamp);
    } else if (type === 'deleteContentBackward') {
      host.sendKey(recordOf('Backspace'), event.timeStamp);
    } else if (type.indexOf('insert') === 0) {
      let text = event.data;
      if (text === null && event.dataTransfer) text = event.dataTransfer.getData('text/plain');
      sendText(text, type === 'insertFromPaste' || type === 'insertFromDrop', event.timeStamp);
    } else {
      return;
    }
    event.preventDefault();
  });
  input.addEventListener('compositionstart', () => { composing = true; });
  // An input method's or a compose key's letters, whole once they are chosen. Browsers
  // differ on whether the field's input event comes before the composition's end or after
  // it, so whichever comes last sends what the field holds.
  input.addEventListener('compositionend', (event) => {
    composing = false;
    const at = event.timeStamp;
    setTimeout(() => flushField(at));
  });
  // Text that came in without a beforeinput the page could stop.
  input.addEventListener('input', (event) => {
    if (!composing) flushField(event.timeStamp);
  });
}

/** @param {number} longest  the longest text the game's field takes now */
export function setLongestText(longest) {
  longestText = longest;
}

/**
 * The device's keyboard for the wait, when it is open: digits and a point for an amount,
 * digits alone for a count, letters for a name; its Enter labelled for what Enter does there.
 * @param {{input: string, enter: string}} kind
 */
export function fitField(kind) {
  wanted = kind.input === 'none' ? 'text' : kind.input;
  if (!field) return;
  field.enterKeyHint = kind.enter;
  if (field.inputMode !== 'none') field.inputMode = wanted;
}

// The field has the focus already; taken again with a keyboard of its own, it opens the
// device's keyboard.
export function openKeyboard() {
  if (!field) return;
  field.value = '';
  field.blur();
  field.inputMode = wanted;
  field.focus({preventScroll: true});
}

// On a touch screen the panel's keys stand in for the device's keyboard until it is asked for.
export function closeKeyboard() {
  if (field) field.inputMode = 'none';
}

export function textField() {
  return field;
}
