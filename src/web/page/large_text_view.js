// SPDX-License-Identifier: GPL-3.0-or-later
// The large-text view on the page's hooks: the game as text that follows the browser's text
// size, shown where the grid's cells would be too small to read and whenever the player asks
// ("Large text"), the grid a tap away; and at the winning score, the range that it takes.
'use strict';

(function (hooks, tables, largeText, layout, choices) {
  var SMALLEST_CELL = 7;  // CSS px a cell wide, below which the grid's glyphs are unreadable
  var CHOICE = 'largeText';

  var glyphs = tables.cp437.map(function (code) { return String.fromCodePoint(code); });
  var hints = {amountLine: tables.rules ? tables.rules.winningHint : ''};
  var wait = 'unnamed';
  var shown = false;
  var choice;  // true or false as the player chose, null for the size to decide; read once
  var request = null;
  var lastText = null;

  function element(id) { return document.getElementById(id); }

  // The cell width the grid gets in the space the page leaves it.
  function cellsTooSmall() {
    var space = element('screen-space');
    return layout.cellWidth(space.clientWidth, space.clientHeight) < SMALLEST_CELL;
  }

  function chosen() {
    if (choice === undefined) {
      var kept = choices.stored(CHOICE);
      choice = kept === 'on' ? true : kept === 'off' ? false : null;
    }
    return choice;
  }

  // Each part's lines as paragraphs.
  function fill(holder, lines) {
    holder.replaceChildren.apply(holder, lines.map(function (line) {
      var paragraph = document.createElement('p');
      paragraph.textContent = line;
      return paragraph;
    }));
  }

  function render() {
    request = null;
    if (!shown) return;
    // Drawn again only when the words changed.
    var view = largeText.largeText(hooks.rows(), wait, tables.places, glyphs, hints);
    var text = JSON.stringify(view);
    if (text === lastText) return;
    lastText = text;
    fill(element('large-question'), view.question);
    fill(element('large-context'), view.context);
    fill(element('large-tokens'), view.tokens);
    fill(element('large-rest'), view.rest);
  }

  function schedule() {
    if (shown && request === null) request = requestAnimationFrame(render);
  }

  // Shown by the player's choice, else where the cells are too small; upright on a touch
  // screen, turning the device sideways may give the grid room enough.
  function update() {
    var small = cellsTooSmall();
    var show = chosen() === null ? small : choice;
    var button = element('large-text');
    button.setAttribute('aria-pressed', show ? 'true' : 'false');
    element('turn-hint').hidden = !(show && small && choice === null &&
      document.body.classList.contains('touch-on') && innerHeight > innerWidth);
    if (show === shown) return;
    shown = show;
    document.body.classList.toggle('large-text', show);
    element('large-view').hidden = !show;
    element('large-bar').hidden = !show;
    lastText = null;
    schedule();
    hooks.refit();
  }

  // The player's choice is kept only where it differs from what the size alone would show.
  function choose(show) {
    choice = show === cellsTooSmall() ? null : show;
    if (choice === null) choices.forget(CHOICE);
    else choices.store(CHOICE, show ? 'on' : 'off');
    update();
  }

  element('large-text').addEventListener('click', function () { choose(!shown); });
  element('show-grid').addEventListener('click', function () { choose(false); });
  window.addEventListener('resize', function () { requestAnimationFrame(update); });
  hooks.on('present', schedule);
  hooks.on('wait', function (next) {
    wait = next.kind;
    lastText = null;
    schedule();
  });
  hooks.on('settled', update);
})(pocketHooks, pocketTables, pocketLargeText, pocketTouchLayout, pocketChoices);
