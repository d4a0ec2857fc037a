// SPDX-License-Identifier: GPL-3.0-or-later
// The game's key for a browser key event, or for each character of typed text, looked up in
// the tables made at build time from the game's own mapping: the module is never asked.
import {tables} from './tables.js';

/**
 * A key press as a KeyboardEvent has it.
 * @typedef {{key: string, code: string, ctrlKey?: boolean, altKey?: boolean,
 *   shiftKey?: boolean, metaKey?: boolean, repeat?: boolean}} KeyRecord
 */

/** @type {('ctrlKey' | 'altKey' | 'shiftKey' | 'metaKey')[]} bits 1, 2, 4, 8 */
const MODIFIERS = ['ctrlKey', 'altKey', 'shiftKey', 'metaKey'];
const has = Object.prototype.hasOwnProperty;
/** @type {{by: string, keys: Record<string, number>}[] | null} joined at the first key */
let maps = null;

function joinedMaps() {
  return tables.keyMaps.map((map) => {
    /** @type {Record<string, number>} */
    const keys = Object.assign({}, tables.keyNames[map.names]);
    // A run of characters that follow one another, their keys following from the first.
    for (const run of tables.keyCharacters[map.characters]) {
      [...run[0]].forEach((character, i) => { keys[character] = run[1] + i; });
    }
    return {by: map.by, keys};
  });
}

/**
 * The game's key as one number (length << 16 | second byte << 8 | first byte), or 0 for a
 * key the game has no use for, which stays the browser's.
 * @param {KeyRecord} record
 * @returns {number}
 */
export function gameKey(record) {
  let modifiers = 0;
  MODIFIERS.forEach((name, bit) => { if (record[name]) modifiers |= 1 << bit; });
  if (!maps) maps = joinedMaps();
  const map = maps[tables.keyMapByModifiers[modifiers]];
  const field = String((map.by === 'code' ? record.code : record.key) || '');
  return has.call(map.keys, field) ? map.keys[field] : 0;
}

/**
 * The game's keys for text that comes without key presses, a character a key.
 * @param {string} text
 */
export function textKeys(text) {
  return Array.from(String(text), (character) => gameKey({key: character, code: ''}))
    .filter(Boolean);
}

/**
 * Writes the key's bytes at `out` in the module's memory and gives their count.
 * @param {number} key
 * @param {Uint8Array} heap
 * @param {number} out
 */
export function write(key, heap, out) {
  const length = key >> 16;
  for (let i = 0; i < length; i++) heap[out + i] = (key >> (8 * i)) & 255;
  return length;
}
