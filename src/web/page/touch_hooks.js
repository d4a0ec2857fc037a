// SPDX-License-Identifier: GPL-3.0-or-later
// The touch panel on the page's hooks: its keys and text go the keyboard's way, and it
// follows the kinds of wait the game names, with a caption where the screen leaves out what
// the wait takes.
'use strict';

(function (hooks, tables) {
  pocketTouch.start({
    sendKey: function (record) { return hooks.pressKey(record); },
    sendText: function (text) { return hooks.typeText(text); },
    refit: hooks.refit,
    grid: document.getElementById('screen-space'),
    // The winning score's question names neither its range nor its default.
    captions: {amountLine: tables.rules ? tables.rules.winningHint : ''}
  });
  hooks.on('wait', function (wait) { pocketTouch.setWait(wait.kind, wait.longestText); });
  // The page's own question after a run: Enter starts the next.
  hooks.on('ended', function () { pocketTouch.setWait('anyKeyNoExit', 0); });
})(pocketHooks, pocketTables);
