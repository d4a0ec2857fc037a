// SPDX-License-Identifier: GPL-3.0-or-later
// The touch panel: on-screen keys that fit what the game waits for, a text field for the
// device's own keyboard, an exit that asks first, full screen, and the panel's place beside
// the grid. It knows the page only through the host handed to start().
'use strict';

var pocketTouch = (function () {
  // One number pad on every device and either way up, four keys across and four down: the
  // digits as on a phone, 0 below the middle with the point and Back beside it, Y and N at
  // the right, and Enter below them, always in the same place. A wait shows only the keys it
  // takes, each in its own place, so that the pad's shape never changes; behind "More keys"
  // the line editor's keys take the place of 1 to 9.
  var PAD = {columns: 4, rows: 4};
  var PLACES = {
    '1': [1, 1], '2': [2, 1], '3': [3, 1], '4': [1, 2], '5': [2, 2], '6': [3, 2],
    '7': [1, 3], '8': [2, 3], '9': [3, 3], '.': [1, 4], '0': [2, 4], Backspace: [3, 4],
    y: [4, 1], n: [4, 2], Enter: [4, 3, 2],
    ArrowLeft: [1, 1], ArrowRight: [2, 1], Home: [1, 2], End: [2, 2], Insert: [1, 3],
    Delete: [2, 3]
  };
  var DIGITS = '1234567890'.split('');
  var EDITING = ['ArrowLeft', 'ArrowRight', 'Home', 'End', 'Insert', 'Delete'];
  // What each kind of wait offers: its keys, and their labels where the wait gives them
  // words; whether the exit key shows (only where Esc ends the game), whether typing on the
  // device's keyboard makes sense, whether the line editor's keys wait behind "More keys",
  // whether the page's blinking button joins them (the winner's name blinks; elsewhere
  // nothing does), and whether a caption says what the wait takes. The device's keyboard opens to fit the wait, its Enter saying what it does.
  var WAITS = {
    unnamed: {keys: [], input: 'none', enter: 'enter'},
    anyKey: {keys: ['Enter'], exit: true, input: 'none', enter: 'go'},
    anyKeyNoExit: {keys: ['Enter'], blinking: true, input: 'none', enter: 'go'},
    playerCount: {keys: ['1', '2', '3', '4'], exit: true, input: 'numeric', enter: 'next'},
    yesNo: {keys: ['y', 'n'], labels: {y: 'Yes', n: 'No'}, exit: true, input: 'text',
      enter: 'next'},
    amountLine: {keys: DIGITS.concat(['.', 'n', 'Backspace', 'Enter']), more: EDITING,
      typing: true, caption: true, input: 'decimal', enter: 'next'},
    answer: {keys: DIGITS.concat(['.', 'Backspace', 'Enter']), exit: true, typing: true,
      input: 'decimal', enter: 'done'},
    name: {keys: ['Backspace', 'Enter'], exit: true, typing: true, input: 'text',
      enter: 'next'},
    lotteryDigit: {keys: '123456789'.split(''), input: 'numeric', enter: 'done'}
  };
  // Labels of the keys that are not one character, in plain words.
  var NAMED = {
    Enter: {label: 'Enter', code: 'Enter'},
    Backspace: {label: 'Back', name: 'Backspace', code: 'Backspace'},
    ArrowLeft: {label: 'Left', code: 'ArrowLeft'},
    ArrowRight: {label: 'Right', code: 'ArrowRight'},
    Home: {label: 'Home', code: 'Home'},
    End: {label: 'End', code: 'End'},
    Insert: {label: 'Insert', code: 'Insert'},
    Delete: {label: 'Delete', code: 'Delete'},
    Escape: {label: 'Exit', name: 'Exit the game', code: 'Escape'}
  };
  // The controls (the exit, the device keyboard, more keys, hiding the keys, full screen) take
  // two keys' room each, for their words; the pad takes its own.
  var CONTROL = {room: 2};
  var PAD_ITEM = {room: PAD.columns, rows: PAD.rows};
  var CLICK_AFTER_LIFT_MS = 1000;  // a tap's own click comes within this of the lift

  var host = null;
  var wait = 'unnamed';
  var longestText = 0;
  var shown = false;
  var hidden = false;     // hidden by the player
  var asking = false;     // the exit question is open
  var more = false;       // the line editor's keys show in place of 1 to 9
  var composing = false;
  var liftedAt = -Infinity;  // when a finger last acted on the panel or the grid
  var panel = null;
  var keysBox = null;
  var controls = [];  // the buttons that stay whatever the wait
  var blinking = null;      // the page's blinking button, and where it lives off the panel
  var blinkingHome = null;
  var field = null;

  function make(tag, attributes, text) {
    var element = document.createElement(tag);
    Object.keys(attributes || {}).forEach(function (name) {
      element.setAttribute(name, attributes[name]);
    });
    if (text !== undefined) element.textContent = text;
    return element;
  }

  // Every set of items the panel may show, as the layout counts their room, so that the
  // panel keeps one size from wait to wait.
  function itemSets() {
    var always = controls.map(function () { return CONTROL; });
    if (hidden) return [always];
    var sets = Object.keys(WAITS).map(function (name) {
      var kind = WAITS[name];
      var items = [PAD_ITEM];
      ['exit', 'typing', 'more', 'blinking'].forEach(function (has) {
        if (kind[has]) items.push(CONTROL);
      });
      items = items.concat(always);
      return kind.caption && captionOf(name) ? items.concat([{room: 0}]) : items;
    });
    // The exit question: its line, and its two answers.
    sets.push([{room: 0}, CONTROL, CONTROL].concat(always));
    return sets;
  }

  // What a key sends, as a keyboard event would carry it.
  function recordOf(key) {
    var named = NAMED[key];
    var code = named ? named.code : /[0-9]/.test(key) ? 'Digit' + key :
      key === '.' ? 'Period' : 'Key' + key.toUpperCase();
    return {key: key, code: code, ctrlKey: false, altKey: false, shiftKey: false};
  }

  // A key's button; a tap sends the key, or does what `onTap` says instead.
  function keyButton(key, onTap) {
    var item = typeof key === 'string' ? {key: key} : key;
    var named = NAMED[item.key] || {};
    var label = item.label || named.label || item.key.toUpperCase();
    var button = make('button', {type: 'button', 'data-key': item.key,
      'class': 'touch-key' + (item.control ? ' touch-control' :
        label.length > 1 ? ' touch-word' : '')}, label);
    var place = PLACES[item.key];
    if (place && !item.control) {
      button.style.gridColumn = String(place[0]);
      button.style.gridRow = place[1] + ' / span ' + (place[2] || 1);
    }
    if (named.name) button.setAttribute('aria-label', named.name);
    onActivate(button, onTap || function (event) { send(item.key, event.timeStamp); });
    return button;
  }

  // A finger's tap acts as it lifts over the element, without the wait for the click that
  // follows. The mouse events and the click a browser makes of the tap are cancelled, and a
  // click that comes all the same is dropped wherever it lands: the tap may have put another
  // button under the finger (the exit question's), and the page starts a new run on a mouse
  // press once one has ended. Every other click (a mouse, a key, a screen reader) acts.
  function onActivate(element, action) {
    var acted = false;
    element.addEventListener('pointerup', function (event) {
      if (event.pointerType === 'mouse' || !element.contains(
        document.elementFromPoint(event.clientX, event.clientY))) return;
      liftedAt = event.timeStamp;
      acted = true;
      action(event);
    });
    element.addEventListener('touchend', function (event) {
      if (acted && event.cancelable) event.preventDefault();
      acted = false;
    });
    element.addEventListener('click', function (event) {
      if (event.timeStamp - liftedAt < CLICK_AFTER_LIFT_MS) return;
      action(event);
    });
  }

  function control(label, action, attributes) {
    return make('button', Object.assign({type: 'button', 'class': 'touch-key touch-control',
      'data-action': action}, attributes || {}), label);
  }

  function send(key, at) {
    host.sendKey(recordOf(key), at);
  }

  // Characters typed or pasted into the field, each the game's key as if typed; a paste no
  // longer than the field it lands in takes.
  function sendText(text, pasted, at) {
    var characters = Array.from(text || '');
    if (pasted) characters = characters.slice(0, longestText);
    if (characters.length) host.sendText(characters.join(''), at);
  }

  // Where the page's content is, for a screen reader's landmarks.
  function pageMain() {
    return document.querySelector('main') || document.body;
  }

  function openKeyboard() {
    field.value = '';
    field.focus();
  }

  // A finger slips, so the exit key asks first.
  function exitKey() {
    return keyButton({key: 'Escape', control: true}, function () { ask(true); });
  }

  // The panel's keys for the wait, or the exit question while it is open, and the controls
  // after them.
  function fill() {
    var focused = keysBox.contains(document.activeElement) ? document.activeElement : null;
    keysBox.textContent = '';
    fillKeys();
    controls.forEach(function (button) { keysBox.appendChild(button); });
    placeBlinking();
    addCaption(keysBox.querySelector('.touch-pad'));
    // A button worked from the keyboard may be gone with its wait: the focus goes back to the
    // game area rather than to nowhere, and stays on a control that is still there.
    if (focused && document.activeElement !== focused) {
      (focused.isConnected ? focused : host.grid).focus({preventScroll: true});
    }
  }

  // On the panel at the waits that show blinking text, so that a finger can stop it too;
  // back above the grid otherwise, where a mouse and a screen reader find it.
  function placeBlinking() {
    if (!blinking) return;
    var kind = WAITS[wait] || WAITS.unnamed;
    var onPanel = kind.blinking && !asking && !hidden;
    blinking.classList.toggle('touch-key', onPanel);
    blinking.classList.toggle('touch-control', onPanel);
    if (onPanel) keysBox.insertBefore(blinking, keysBox.children[1] || null);
    else if (blinking.parentNode !== blinkingHome) blinkingHome.appendChild(blinking);
  }

  function fillKeys() {
    if (asking) {
      var question = make('p', {'class': 'touch-question', id: 'touch-question'},
        'End the game?');
      var end = make('button', {type: 'button', 'class': 'touch-key touch-control',
        'data-key': 'Escape'}, 'End the game');
      onActivate(end, function (event) {
        ask(false);
        send('Escape', event.timeStamp);
      });
      var goOn = control('Go on', 'go-on');
      onActivate(goOn, function () { ask(false); });
      keysBox.setAttribute('role', 'group');
      keysBox.setAttribute('aria-labelledby', 'touch-question');
      [question, end, goOn].forEach(function (e) { keysBox.appendChild(e); });
      return;
    }
    keysBox.removeAttribute('role');
    keysBox.removeAttribute('aria-labelledby');
    if (hidden) return;
    var kind = WAITS[wait] || WAITS.unnamed;
    keysBox.appendChild(padOf(kind));
    if (kind.exit) keysBox.appendChild(exitKey());
    if (kind.typing) {
      var keyboard = make('button', {type: 'button', 'class': 'touch-key touch-control',
        'data-key': 'Keyboard'}, 'Keyboard');
      onActivate(keyboard, openKeyboard);
      keysBox.appendChild(keyboard);
    }
    if (kind.more) keysBox.appendChild(moreKeys());
  }

  // What the wait takes in words, where the game's screen does not say it.
  function captionOf(name) {
    return (host.captions || {})[name] || '';
  }

  // After the controls, so that the pad keeps its place; the pad's group is described by it.
  function addCaption(pad) {
    var text = (WAITS[wait] || {}).caption && !hidden && !asking ? captionOf(wait) : '';
    if (!text) return;
    keysBox.appendChild(make('p', {'class': 'touch-caption', id: 'touch-caption'}, text));
    if (pad) pad.setAttribute('aria-describedby', 'touch-caption');
  }

  // The pad with the wait's keys in their places; behind "More keys" the editing keys stand
  // where 1 to 9 were.
  function padOf(kind) {
    var pad = make('div', {'class': 'touch-pad', role: 'group', 'aria-label': 'Keypad'});
    var keys = kind.keys;
    if (more && kind.more) {
      keys = kind.more.concat(keys.filter(function (key) { return !/[1-9]/.test(key); }));
    }
    keys.forEach(function (key) {
      var labels = kind.labels || {};
      pad.appendChild(keyButton(labels[key] ? {key: key, label: labels[key]} : key));
    });
    return pad;
  }

  function moreKeys() {
    var button = control('More keys', 'more-keys', {'aria-expanded': more ? 'true' : 'false'});
    onActivate(button, function () {
      var focused = document.activeElement === button;
      more = !more;
      fill();
      // The new pad's button stands where the old one was: a keyboard's focus stays on it.
      if (focused) keysBox.querySelector('[data-action="more-keys"]').focus({preventScroll: true});
    });
    return button;
  }

  // The question takes the focus to its harmless answer, so that a screen reader reads it
  // and a second press goes on rather than ends.
  function ask(open) {
    asking = open;
    fill();
    if (open) keysBox.querySelector('[data-action="go-on"]').focus();
  }

  function refit() {
    if (!shown) return;
    var place = pocketTouchLayout.fit({width: window.innerWidth, height: window.innerHeight},
      itemSets());
    var style = panel.style;
    style.left = place.panel.left + 'px';
    style.top = place.panel.top + 'px';
    style.width = place.panel.width + 'px';
    style.height = place.panel.height + 'px';
    style.setProperty('--touch-key', place.key + 'px');
    style.setProperty('--touch-slots', String(place.slots));
    style.setProperty('--touch-gap', place.gap + 'px');
    panel.className = 'touch-' + place.side;
    var body = document.body.style;
    body.paddingRight = place.side === 'beside' ? place.panel.width + 'px' : '0';
    body.paddingBottom = place.side === 'below' ? place.panel.height + 'px' : '0';
    host.refit();
  }

  // The panel is made when it first shows: a page without a touch screen never needs it.
  function show() {
    if (shown) return;
    shown = true;
    buildPanel();
    document.body.classList.add('touch-on');
    refit();
  }

  function buildPanel() {
    panel = make('div', {id: 'touch-panel', role: 'region', 'aria-label': 'Touch keys'});
    keysBox = make('div', {'class': 'touch-keys'});
    var toggle = control('Hide keys', 'toggle-keys', {'aria-expanded': 'true'});
    onActivate(toggle, function () { setHidden(!hidden, toggle); });
    controls.push(toggle);
    var root = document.documentElement;
    if (root.requestFullscreen && document.fullscreenEnabled !== false) {
      var full = control('Full screen', 'full-screen');
      onActivate(full, function () {
        if (document.fullscreenElement) document.exitFullscreen();
        else root.requestFullscreen().catch(function () {});
      });
      document.addEventListener('fullscreenchange', function () {
        full.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
      });
      controls.push(full);
    }
    // The page's sound button joins these, so that a tablet in a classroom can be quiet, and
    // its large-text button, so that a finger can switch between the text and the grid.
    ['sound', 'large-text'].forEach(function (id) {
      var button = document.getElementById(id);
      if (!button) return;
      button.classList.add('touch-key', 'touch-control');
      controls.push(button);
    });
    blinking = document.getElementById('blinking');
    blinkingHome = blinking && blinking.parentNode;
    panel.appendChild(keysBox);
    pageMain().appendChild(panel);
    fill();
  }

  function setHidden(on, toggle) {
    hidden = on;
    toggle.textContent = on ? 'Show keys' : 'Hide keys';
    toggle.setAttribute('aria-expanded', on ? 'false' : 'true');
    fill();
    refit();
  }

  function buildField() {
    field = make('input', {type: 'text', id: 'touch-text', 'data-game-keys': '',
      'aria-label': 'Text for the game', autocomplete: 'off', autocapitalize: 'off',
      spellcheck: 'false', inputmode: WAITS.unnamed.input, enterkeyhint: WAITS.unnamed.enter});
    field.addEventListener('beforeinput', function (event) {
      var type = event.inputType;
      if (type === 'insertCompositionText' || event.isComposing) return;
      if (type === 'insertLineBreak' || type === 'insertParagraph') {
        send('Enter', event.timeStamp);
      } else if (type === 'deleteContentBackward') {
        send('Backspace', event.timeStamp);
      } else if (type.indexOf('insert') === 0) {
        var text = event.data;
        if (text === null && event.dataTransfer) text = event.dataTransfer.getData('text/plain');
        sendText(text, type === 'insertFromPaste' || type === 'insertFromDrop', event.timeStamp);
      } else {
        return;
      }
      event.preventDefault();
    });
    field.addEventListener('compositionstart', function () { composing = true; });
    // An input method's or a compose key's letters, whole once they are chosen. Browsers
    // differ on whether the field's input event comes before the composition's end or after
    // it, so whichever comes last sends what the field holds.
    field.addEventListener('compositionend', function (event) {
      composing = false;
      var at = event.timeStamp;
      setTimeout(function () { flushField(at); });
    });
    // Text that came in without a beforeinput the page could stop.
    field.addEventListener('input', function (event) {
      if (!composing) flushField(event.timeStamp);
    });
    return field;
  }

  // The device's keyboard for the wait: digits and a point for an amount, digits alone for a
  // count, letters for a name; its Enter labelled for what Enter does there.
  function fitField(kind) {
    if (!field) return;
    field.setAttribute('inputmode', kind.input);
    field.setAttribute('enterkeyhint', kind.enter);
  }

  function flushField(at) {
    var text = field.value;
    field.value = '';
    sendText(text, false, at);
  }

  // host: {sendKey(record, timeStamp), sendText(text, timeStamp), refit(),
  // grid, captions}, where grid is the element whose tap counts as a key, and captions a
  // line of words by the name of the wait it describes.
  function start(theHost) {
    host = theHost;
    var style = make('style');
    style.textContent = pocketTouchStyle;
    document.head.appendChild(style);
    // Outside the panel, which a page without a touch screen never shows: a keyboard's dead
    // keys and input methods compose into it as well.
    pageMain().appendChild(buildField());

    // A tap on the grid is the large key where any key goes on, and opens the keyboard where
    // a name is typed.
    onActivate(host.grid, function (event) {
      if (!shown) return;
      var kind = WAITS[wait] || WAITS.unnamed;
      if (kind.keys.length === 1 && kind.keys[0] === 'Enter') send('Enter', event.timeStamp);
      else if (wait === 'name') openKeyboard();
    });
    var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)');
    if (coarse && coarse.matches) show();
    window.addEventListener('touchstart', show, {passive: true, capture: true});
    window.addEventListener('resize', refit);
  }

  // The kind of key the game waits for now, by its name, and the longest text it takes.
  function setWait(kind, longest) {
    longestText = longest || 0;
    if (kind === wait) return;
    wait = kind;
    // A key from the keyboard may have moved the game on while the question was open.
    asking = false;
    more = false;
    var typing = (WAITS[wait] || {}).typing;
    fitField(WAITS[wait] || WAITS.unnamed);
    // The keys go on to the game area, where a screen reader lets them through.
    if (field && document.activeElement === field && !typing) {
      field.blur();
      host.grid.focus({preventScroll: true});
    }
    // With no touch screen the field holds the focus where text is typed, so that letters
    // composed on a keyboard reach the game too; on a touch screen it waits for the Keyboard
    // key, which opens the device's keyboard.
    var free = !document.activeElement || document.activeElement === document.body ||
      document.activeElement === host.grid;
    if (field && typing && !shown && free) field.focus({preventScroll: true});
    if (panel) fill();
  }

  return {start: start, setWait: setWait, waits: WAITS,
    wait: function () { return wait; }, shown: function () { return shown; }};
})();
