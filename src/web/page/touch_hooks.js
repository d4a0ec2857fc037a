// SPDX-License-Identifier: GPL-3.0-or-later
// The touch panel on the page's hooks: its keys and text go the keyboard's way, and it
// follows the kinds of wait the game names, with a caption where the screen leaves out what
// the wait takes.
import {element} from './elements.js';
import {hooks} from './hooks.js';
import {setWait, start, touchState} from './touch_panel.js';
import {waitCaptions} from './wait_captions.js';

start({
  sendKey: (record) => hooks.pressKey(record),
  sendText: (text) => hooks.typeText(text),
  refit: hooks.refit,
  grid: element('screen-space'),
  captions: waitCaptions,
  field: /** @type {HTMLInputElement} */ (element('game-keys'))
});
hooks.on('wait', (wait) => setWait(wait.kind, wait.longestText));
// The page's own question after a run: Enter starts the next.
hooks.on('ended', () => setWait('anyKeyNoExit', 0));

window.pocketTouch = touchState;
