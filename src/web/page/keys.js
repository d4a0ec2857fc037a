// SPDX-License-Identifier: GPL-3.0-or-later
// The game's key for a browser key event, or for each character of typed text, looked up in
// the tables made at build time from the game's own mapping: the module is never asked.
'use strict';

var pocketKeys = (function (tables) {
  var MODIFIERS = ['ctrlKey', 'altKey', 'shiftKey', 'metaKey'];  // bits 1, 2, 4, 8
  var has = Object.prototype.hasOwnProperty;
  var maps = null;  // joined at the first key rather than while the page loads

  function joinedMaps() {
    return tables.keyMaps.map(function (map) {
      return {by: map.by, keys: Object.assign.apply(null, [{}].concat(map.parts.map(
        function (part) { return tables.keyParts[part]; })))};
    });
  }

  // record: {key, code, ctrlKey, altKey, shiftKey, metaKey}, as a KeyboardEvent has them. The
  // game's key as one number (length << 16 | second byte << 8 | first byte), or 0 for a key
  // the game has no use for, which stays the browser's.
  function gameKey(record) {
    var modifiers = 0;
    MODIFIERS.forEach(function (name, bit) { if (record[name]) modifiers |= 1 << bit; });
    if (!maps) maps = joinedMaps();
    var map = maps[tables.keyMapByModifiers[modifiers]];
    var field = String((map.by === 'code' ? record.code : record.key) || '');
    return has.call(map.keys, field) ? map.keys[field] : 0;
  }

  // The game's keys for text that comes without key presses, a character a key.
  function textKeys(text) {
    return Array.from(String(text)).map(function (character) {
      return gameKey({key: character, code: ''});
    }).filter(Boolean);
  }

  // Writes the key's bytes at `out` in the module's memory and gives their count.
  function write(key, heap, out) {
    var length = key >> 16;
    for (var i = 0; i < length; i++) heap[out + i] = (key >> (8 * i)) & 255;
    return length;
  }

  return {gameKey: gameKey, textKeys: textKeys, write: write};
})(pocketTables);
