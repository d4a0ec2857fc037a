// SPDX-License-Identifier: GPL-3.0-or-later
// The touch panel on the page's hooks: its keys and text go the keyboard's way, and it
// follows the kinds of wait the game names.
'use strict';

(function (hooks) {
  pocketTouch.start({
    sendKey: function (record) { return hooks.pressKey(record); },
    sendText: function (text) { return hooks.typeText(text); },
    refit: hooks.refit,
    grid: document.getElementById('screen-space'),
    field: document.getElementById('game-keys')
  });
  hooks.on('wait', function (wait) { pocketTouch.setWait(wait.kind, wait.longestText); });
  // The page's own question after a run: Enter starts the next.
  hooks.on('ended', function () { pocketTouch.setWait('anyKeyNoExit', 0); });
})(pocketHooks);
