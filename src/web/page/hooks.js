// SPDX-License-Identifier: GPL-3.0-or-later
// The hub the page's parts talk through: the keys they send the game, the events they hear
// from it, and the few settings of the page they change. A new part of the page is a module
// that takes this and registers what it listens for.
//
//   pressKey(record) -> bool   record {key, code, ctrlKey, altKey, shiftKey, metaKey}, as a
//                              KeyboardEvent has them: handled as a keydown is (queued for the
//                              game, or Enter at an ended run); false when it is not the game's
//   typeText(text) -> number   each character as a key press with no modifier, through the
//                              same mapping; gives how many of them were the game's
//   on(name, listener)         the events of events.js: 'present' (the frame), 'settled',
//                              'wait' ({kind, longestText}), 'ended', 'bell'
//   rows() -> [string]         the rows' text as last presented, one character a cell
//   setSound(on)               whether the bell sounds
//   setBlinking(on)            whether blinking text blinks, or is painted steady
//   refit()                    paints the grid again for the space it has now
import {setSound} from './bell.js';
import {on} from './events.js';
import {rows} from './frame.js';
import {pressKey, typeText} from './key_feed.js';
import {schedulePaint, setBlinking} from './paint.js';

export const hooks = {pressKey, typeText, on, rows, setSound, setBlinking,
  refit: schedulePaint};

/** @typedef {typeof hooks} Hooks */
