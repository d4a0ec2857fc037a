// SPDX-License-Identifier: GPL-3.0-or-later
// The touch panel's keys: a key's button, and the number pad with a wait's keys each in its
// own place, the line editor's keys in place of 1 to 9 behind "More keys".
import {make} from './elements.js';
import {onActivate} from './touch_tap.js';
import {NAMED, PLACES} from './touch_waits.js';

/**
 * @typedef {import('./touch_waits.js').KeyItem} KeyItem
 * @typedef {(key: string, at: number) => void} Send
 */

/**
 * A key's button; a tap sends the key, or does what `onTap` says instead. On the pad it
 * stands in the key's place.
 * @param {string | KeyItem} key
 * @param {Send} send
 * @param {(event: Event) => void} [onTap]
 */
export function keyButton(key, send, onTap) {
  const item = typeof key === 'string' ? {key} : key;
  const named = NAMED[item.key] || {};
  const label = item.label || named.label || item.key.toUpperCase();
  const button = make('button', {type: 'button', 'data-key': item.key,
    'class': 'touch-key' + (item.control ? ' touch-control' :
      label.length > 1 ? ' touch-word' : '')}, label);
  const place = PLACES[item.key];
  if (place && !item.control) {
    button.style.gridColumn = String(place[0]);
    button.style.gridRow = place[1] + ' / span ' + (place[2] || 1);
  }
  if (named.name) button.setAttribute('aria-label', named.name);
  onActivate(button, onTap || ((event) => send(item.key, event.timeStamp)));
  return button;
}

/**
 * The pad with the wait's keys in their places.
 * @param {import('./touch_waits.js').WaitKeys} kind
 * @param {boolean} more  the line editor's keys show in place of 1 to 9
 * @param {Send} send
 */
export function padOf(kind, more, send) {
  const pad = make('div', {'class': 'touch-pad', role: 'group', 'aria-label': 'Keypad'});
  let keys = kind.keys;
  if (more && kind.more) keys = kind.more.concat(keys.filter((key) => !/[1-9]/.test(key)));
  const labels = kind.labels || {};
  for (const key of keys) {
    pad.appendChild(keyButton(labels[key] ? {key, label: labels[key]} : key, send));
  }
  return pad;
}
