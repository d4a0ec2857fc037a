// SPDX-License-Identifier: GPL-3.0-or-later
// The touch panel's question before the game ends, since a finger slips: "End the game?",
// its answer that sends Esc, and the harmless one that goes on.
import {make} from './elements.js';
import {onActivate} from './touch_tap.js';

/**
 * Fills the box with the question; `end` and `goOn` run on its answers.
 * @param {HTMLElement} box
 * @param {(event: Event) => void} end
 * @param {() => void} goOn
 */
export function fillQuestion(box, end, goOn) {
  const question = make('p', {'class': 'touch-question', id: 'touch-question'}, 'End the game?');
  const endButton = make('button', {type: 'button', 'class': 'touch-key touch-control',
    'data-key': 'Escape'}, 'End the game');
  onActivate(endButton, end);
  const goOnButton = make('button', {type: 'button', 'class': 'touch-key touch-control',
    'data-action': 'go-on'}, 'Go on');
  onActivate(goOnButton, goOn);
  box.setAttribute('role', 'group');
  box.setAttribute('aria-labelledby', 'touch-question');
  box.append(question, endButton, goOnButton);
}

// The question takes the focus to its harmless answer, so that a screen reader reads it and
// a second press goes on rather than ends.
/** @param {HTMLElement} box */
export function focusGoOn(box) {
  const goOn = /** @type {HTMLElement | null} */ (box.querySelector('[data-action="go-on"]'));
  if (goOn) goOn.focus();
}
