// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game: the calls the platform makes, the keyboard, the blink timer, the
// messages outside the grid, and window.pocketchanger for scripts.
//
// Hooks for the other parts of the page's script, `pocketHooks`:
//   pressKey(record) -> bool   record {key, code, ctrlKey, altKey, shiftKey, metaKey}, as a
//                              KeyboardEvent has them: handled as a keydown is (queued for the
//                              game, or Enter at an ended run); false when it is not the game's
//   typeText(text) -> number   each character as a key press with no modifier, through the
//                              same mapping; gives how many of them were the game's
//   on('present', listener)    listener(frame) after each frame the game presents; frame is
//                              {glyphs: code page 437 codes, colours: packed as in
//                              pocketTables.packing, cursor: {row, column, shape}}, read only
//   on('settled', listener)    listener() when the game waits for a key and none is queued
//   on('wait', listener)       listener({kind, longestText}) when the game names what its
//                              next keys are for: a name of pocketTables.keyWaits, and the
//                              longest text it takes
//   on('ended', listener)      listener() when a run has ended and Enter starts the next
//   on('bell', listener)       listener() at each bell, heard or not, before it sounds
//   rows() -> [string]         the rows' text as last presented, one character a cell
//   setSound(on)               whether the bell sounds
//   setBlinking(on)            whether blinking text blinks, or is painted steady
//   refit()                    paints the grid again for the space it has now
'use strict';

var pocketHooks = (function (tables, keys, renderer) {
  var COLUMNS = tables.columns;
  var ROWS = tables.rows;
  var P = tables.packing;
  var BLINK_MS = 500;  // half a period, as terminals blink text
  var CHUNK_MS = 8;    // the longest the game takes queued keys before the page may run

  var frame = {glyphs: new Uint8Array(ROWS * COLUMNS).fill(32),
    colours: new Uint8Array(ROWS * COLUMNS).fill(7),
    cursor: {row: 1, column: 1, shape: 'hidden'}};
  var queue = pocketKeyQueue();  // the game's keys, oldest first
  var keyWaiter = null;   // wakes the platform's wait for a key
  var restartWaiter = null;
  var chunkStart = 0;
  var blinkHidden = false;
  var blinkTimer = null;
  var paintRequest = null;
  var audio = null;
  var timing = {lastKey: 0, lastPaint: 0, paints: 0, cellsPainted: 0};
  var bells = 0;  // rung by the game, heard or not
  var listeners = {present: [], settled: [], wait: [], ended: [], bell: []};
  var sound = true;
  var blinkAllowed = true;

  function emit(name, value) {
    listeners[name].forEach(function (listener) { listener(value); });
  }

  function element(id) { return document.getElementById(id); }

  function say(text, kind) {
    var status = element('status');
    status.textContent = text;
    status.className = kind || '';
    status.hidden = !text;
    schedulePaint();  // the grid refits to the space left
  }

  function paintNow() {
    paintRequest = null;
    var space = element('screen-space');
    timing.cellsPainted = renderer.paint(element('screen'), frame, blinkHidden,
      {width: space.clientWidth, height: space.clientHeight});
    timing.lastPaint = performance.now();
    timing.paints++;
  }

  function schedulePaint() {
    if (paintRequest === null) paintRequest = requestAnimationFrame(paintNow);
  }

  // One timer, and only while some cell blinks.
  function updateBlink() {
    var blinking = blinkAllowed && frame.colours.some(function (c) { return c & P.blinkBit; });
    if (blinking && blinkTimer === null) {
      blinkTimer = setInterval(function () {
        blinkHidden = !blinkHidden;
        schedulePaint();
      }, BLINK_MS);
    } else if (!blinking && blinkTimer !== null) {
      clearInterval(blinkTimer);
      blinkTimer = null;
      blinkHidden = false;
    }
  }

  function queueKey(key) {
    queue.push(key);
    if (keyWaiter) {
      var waiter = keyWaiter;
      keyWaiter = null;
      waiter();
    }
  }

  // A message to ourselves runs after what the browser has waiting (input, frames), and
  // unlike a timer it is not held back.
  var yieldChannel = new MessageChannel();
  var afterYield = null;
  yieldChannel.port1.onmessage = function () {
    var then = afterYield;
    afterYield = null;
    then();
  };

  function startAudio() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!audio && Context) audio = new Context();
    if (audio && audio.state === 'suspended') audio.resume();
  }

  function restart() {
    if (!restartWaiter) return false;
    var waiter = restartWaiter;
    restartWaiter = null;
    say('');
    waiter();
    return true;
  }

  var runtimeReady = false;
  var faulted = false;

  // The one path of every key press, from the keyboard or not: true when the game took it.
  function pressKey(record) {
    startAudio();
    if (restartWaiter) {
      // Only a new press: the Enter that ended the run may still be held down.
      if (record.key !== 'Enter') return false;
      if (!record.repeat) restart();
      return true;
    }
    if (!runtimeReady || faulted) return false;
    var key = keys.gameKey(record);
    if (!key) return false;
    queueKey(key);
    return true;
  }

  function typeText(text) {
    if (restartWaiter || !runtimeReady || faulted) return 0;
    var typed = keys.textKeys(text);
    typed.forEach(queueKey);
    return typed.length;
  }

  // The keys that work a focused control of the page (a button presses on Enter or Space, Tab
  // moves on) stay with it; every other key, Esc among them, still goes to the game at once.
  var CONTROL_KEYS = ['Enter', ' ', 'Tab'];

  // Whether the focus is on one of the page's own controls rather than where keys are the
  // game's: the game area, or a text field that hands its keys on (marked data-game-keys).
  function onPageControl(target) {
    return target instanceof Element && target !== document.body &&
      target !== document.documentElement && !target.closest('[data-game-keys]');
  }

  window.addEventListener('keydown', function (event) {
    startAudio();
    if (CONTROL_KEYS.indexOf(event.key) >= 0 && onPageControl(event.target)) return;
    if (!pressKey(event)) return;  // the browser's own key
    event.preventDefault();
    timing.lastKey = event.timeStamp;
  });
  window.addEventListener('mousedown', function (event) {
    startAudio();
    // A click on a button works the button alone: the focus stays where the keys went, so
    // that keys typed next reach the game, and an ended run waits on.
    if (event.target instanceof Element && event.target.closest('button')) {
      event.preventDefault();
      return;
    }
    restart();
  });
  window.addEventListener('resize', schedulePaint);
  // A window moved to a screen of another scale may keep its size, and then no resize comes:
  // the grid is painted again for the new pixel ratio, and the watch set for the next one.
  (function watchPixelRatio() {
    if (!window.matchMedia) return;
    window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)')
      .addEventListener('change', function () {
        schedulePaint();
        watchPixelRatio();
      }, {once: true});
  })();

  function fault(message) {
    if (faulted) return;
    faulted = true;
    if (blinkTimer !== null) clearInterval(blinkTimer);
    blinkTimer = null;
    say('Pocketchanger stopped because of a fault (' + message + '). ' +
      'Reload the page to start again.', 'fault');
  }

  function give(out) {
    return keys.write(queue.shift(), HEAPU8, out);
  }

  Module.pocketPage = {
    present: function (at) {
      var F = tables.frame;
      frame.glyphs.set(HEAPU8.subarray(at + F.glyphs, at + F.glyphs + ROWS * COLUMNS));
      frame.colours.set(HEAPU8.subarray(at + F.colours, at + F.colours + ROWS * COLUMNS));
      frame.cursor = {row: HEAP32[(at + F.cursorRow) >> 2],
        column: HEAP32[(at + F.cursorColumn) >> 2],
        shape: tables.shapes[HEAP32[(at + F.cursorShape) >> 2]] || 'hidden'};
      updateBlink();
      schedulePaint();
      emit('present', frame);
    },
    // A queued key without sleeping, while the game has not held the page for too long;
    // else -1, and the game waits instead.
    takeKey: function (out) {
      if (!queue.size() || performance.now() - chunkStart > CHUNK_MS) return -1;
      return give(out);
    },
    waitKey: function (out) {
      return new Promise(function (resolve) {
        function deliver() {
          chunkStart = performance.now();
          resolve(give(out));
        }
        function wait() {
          keyWaiter = deliver;
          emit('settled');
        }
        if (!queue.size()) {
          wait();
          return;
        }
        // Keys wait still: the page runs first, then the game takes on.
        afterYield = function () { return queue.size() ? deliver() : wait(); };
        yieldChannel.port2.postMessage(0);
      });
    },
    bell: function () {
      bells++;
      emit('bell');
      // Silent when the player turned the sound off, and until the player allows it.
      if (!sound || !audio || audio.state !== 'running') return;
      var oscillator = audio.createOscillator();
      var gain = audio.createGain();
      oscillator.type = 'square';
      oscillator.frequency.value = 800;
      gain.gain.value = 0.08;
      oscillator.connect(gain);
      gain.connect(audio.destination);
      oscillator.start();
      oscillator.stop(audio.currentTime + 0.15);
    },
    now: function (at) {
      var T = tables.time;
      var date = new Date();
      HEAPF64[(at + T.year) >> 3] = date.getFullYear();
      HEAPF64[(at + T.month) >> 3] = date.getMonth() + 1;
      HEAPF64[(at + T.day) >> 3] = date.getDate();
      HEAPF64[(at + T.seconds) >> 3] = date.getHours() * 3600 + date.getMinutes() * 60 +
        date.getSeconds() + date.getMilliseconds() / 1000;
    },
    expectKey: function (kind, longestText) {
      emit('wait', {kind: tables.keyWaits[kind], longestText: longestText});
    },
    ended: function () {
      queue.clear();
      emit('ended');
      say('The game has ended. Press Enter or click to play again.', 'ended');
    },
    restartRequested: function () {
      return new Promise(function (resolve) { restartWaiter = resolve; });
    },
    fault: fault
  };

  Module.onRuntimeInitialized = function () { runtimeReady = true; };
  Module.onAbort = function (what) { fault(String(what)); };
  window.addEventListener('error', function (event) { fault(event.message); });
  window.addEventListener('unhandledrejection', function (event) {
    fault(String(event.reason));
  });

  function cellsOf(row) {
    var cells = [];
    for (var column = 0; column < COLUMNS; column++) {
      var c = frame.colours[row * COLUMNS + column];
      cells.push({fg: c & P.foregroundMask, bg: (c >> P.backgroundShift) & P.backgroundMask,
        blink: (c & P.blinkBit) !== 0});
    }
    return cells;
  }

  var glyphText = null;  // each code page 437 code's character, made at the first read

  // The rows' text as the game last presented them, without the cells' colours.
  function rows() {
    if (!glyphText) glyphText = tables.cp437.map(function (c) { return String.fromCodePoint(c); });
    var texts = [];
    for (var row = 0; row < ROWS; row++) {
      var text = '';
      for (var column = 0; column < COLUMNS; column++) {
        text += glyphText[frame.glyphs[row * COLUMNS + column]];
      }
      texts.push(text);
    }
    return texts;
  }

  // The screen as the game last presented it: rows and columns count from 1 in `cursor`.
  window.pocketchanger = {
    screen: function () {
      var cells = [];
      for (var row = 0; row < ROWS; row++) cells.push(cellsOf(row));
      var cursor = frame.cursor;
      return {rows: rows(), cells: cells, cursor: {row: cursor.row, column: cursor.column,
        visible: cursor.shape !== 'hidden', shape: cursor.shape}};
    },
    // What the page says outside the grid ("" when nothing), whether that is a fault or the
    // end of a run, whether the game waits for a key with none queued, and the bells so far.
    status: function () {
      var status = element('status');
      return {text: status.hidden ? '' : status.textContent, fault: faulted,
        ended: restartWaiter !== null, waiting: keyWaiter !== null, bells: bells};
    },
    // For measurements: when the last key came and the last frame was painted (ms), paints
    // so far and the cells the last one painted, whether the blink timer runs, and the keys
    // queued.
    timing: function () {
      return {lastKey: timing.lastKey, lastPaint: timing.lastPaint, paints: timing.paints,
        cellsPainted: timing.cellsPainted, blinkTimer: blinkTimer !== null,
        queued: queue.size()};
    }
  };

  return {
    pressKey: pressKey,
    typeText: typeText,
    rows: rows,
    refit: schedulePaint,
    on: function (name, listener) { listeners[name].push(listener); },
    setSound: function (on) { sound = on; },
    setBlinking: function (on) {
      if (on === blinkAllowed) return;
      blinkAllowed = on;
      updateBlink();
      schedulePaint();
    }
  };
})(pocketTables, pocketKeys, pocketRenderer);
