// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog outside the grid: the browser's own modal <dialog>, named by its title, with the
// focus on the dialog itself while it is open and back where the keys were when it closes.
// Its keys are its own: Esc closes it, and no key pressed inside reaches the game.
import {make} from './elements.js';

/**
 * A dialog with a heading and a Close button; `body` is where its content goes.
 * @param {string} id
 * @param {string} title
 */
export function makeDialog(id, title) {
  // Named by its title rather than by its heading: Orca, reading a dialog that takes the
  // focus, passes over the text that names it, and then would say neither.
  const dialog = make('dialog', {id, 'aria-label': title, 'class': 'page-dialog',
    'tabindex': '-1'});
  const heading = make('h2', {}, title);
  const close = make('button', {type: 'button', 'data-action': 'close-dialog'}, 'Close');
  const body = make('div', {'class': 'dialog-body'});
  dialog.append(heading, body, close);
  /** @type {Element | null} */
  let opener = null;
  close.addEventListener('click', () => dialog.close());
  // Inside, every key is the dialog's: the browser's Esc still closes it.
  dialog.addEventListener('keydown', (event) => event.stopPropagation());
  // The focus goes back where it was, but from the button that opened the dialog to the
  // game's field: the keys typed next are the game's, and there a screen reader lets them
  // through, where on a button it would take a digit as its own command.
  dialog.addEventListener('close', () => {
    const stays = opener instanceof HTMLElement && opener.isConnected &&
      opener.getAttribute('aria-haspopup') !== 'dialog';
    const back = stays ? opener : document.getElementById('game-keys');
    opener = null;
    if (back instanceof HTMLElement) back.focus({preventScroll: true});
  });
  (document.querySelector('main') || document.body).appendChild(dialog);
  return {
    dialog,
    body,
    open() {
      if (dialog.open) return;
      opener = document.activeElement;
      dialog.showModal();
      // The dialog itself takes the focus, so that a screen reader says its name and reads it
      // from the top. Orca says nothing of a focus given to an element inside once the page
      // beneath has turned inert.
      dialog.focus();
    }
  };
}
