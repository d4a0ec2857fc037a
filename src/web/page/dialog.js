// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog outside the grid: the browser's own modal <dialog>, named by its heading, with the
// focus inside while it is open and back where it was when it closes. Its keys are its own:
// Esc closes it, and no key pressed inside reaches the game.
import {make} from './elements.js';

/**
 * A dialog with a heading and a Close button; `body` is where its content goes.
 * @param {string} id
 * @param {string} title
 */
export function makeDialog(id, title) {
  const dialog = make('dialog', {id, 'aria-labelledby': id + '-title', 'class': 'page-dialog'});
  const heading = make('h2', {id: id + '-title'}, title);
  const close = make('button', {type: 'button', 'data-action': 'close-dialog'}, 'Close');
  const body = make('div', {'class': 'dialog-body'});
  dialog.append(heading, body, close);
  /** @type {Element | null} */
  let opener = null;
  close.addEventListener('click', () => dialog.close());
  // Inside, every key is the dialog's: the browser's Esc still closes it.
  dialog.addEventListener('keydown', (event) => event.stopPropagation());
  dialog.addEventListener('close', () => {
    const back = opener instanceof HTMLElement && opener.isConnected ? opener :
      document.getElementById('game-keys');
    opener = null;
    if (back) back.focus({preventScroll: true});
  });
  (document.querySelector('main') || document.body).appendChild(dialog);
  return {
    dialog,
    body,
    open() {
      if (dialog.open) return;
      opener = document.activeElement;
      dialog.showModal();
      heading.setAttribute('tabindex', '-1');
      heading.focus();
    }
  };
}
