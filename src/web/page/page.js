// The page around the game: the calls the platform makes, the keyboard, the blink timer, the
// messages outside the grid, and window.pocketchanger for scripts.
//
// Hooks for the other parts of the page's script, `pocketHooks`:
//   on('present', listener)    listener(frame) after each frame the game presents
//   on('settled', listener)    listener() when the game waits for a key and none is queued
//   on('bell', listener)       listener() at each bell, heard or not
//   setSound(on), setBlinking(on)   whether the bell sounds, and whether blinking text blinks
'use strict';

var pocketHooks = (function () {
  var COLUMNS = pocketRenderer.columns;
  var ROWS = pocketRenderer.rows;
  var SHAPES = ['hidden', 'overwrite', 'insert'];  // as CursorShape counts them
  var BLINK_MS = 500;  // half a period, as terminals blink text

  var frame = {glyphs: new Uint32Array(ROWS * COLUMNS).fill(32),
    colours: new Uint8Array(ROWS * COLUMNS).fill(7),
    cursor: {row: 1, column: 1, shape: 'hidden'}};
  var keys = [];          // the game's keys, oldest first, each an array of bytes
  var keyWaiter = null;   // resolves the platform's wait for a key
  var restartWaiter = null;
  var blinkHidden = false;
  var blinkTimer = null;
  var paintRequest = null;
  var audio = null;
  var timing = {lastKey: 0, lastPaint: 0, paints: 0};
  var bells = 0;  // rung by the game, heard or not
  var sleeperStack = null;  // the stack pointer of the game where it went to sleep
  var listeners = {present: [], settled: [], bell: []};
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
    pocketRenderer.paint(element('screen'), frame, blinkHidden,
      {width: space.clientWidth, height: space.clientHeight});
    timing.lastPaint = performance.now();
    timing.paints++;
  }

  function schedulePaint() {
    if (paintRequest === null) paintRequest = requestAnimationFrame(paintNow);
  }

  // One timer, and only while some cell blinks.
  function updateBlink() {
    var blinking = blinkAllowed && frame.colours.some(function (c) { return c & 128; });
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

  function deliverKey(bytes) {
    if (keyWaiter) {
      var waiter = keyWaiter;
      keyWaiter = null;
      waiter(bytes);
    } else {
      keys.push(bytes);
    }
  }

  var MODIFIERS = [['ctrlKey', 1], ['altKey', 2], ['shiftKey', 4], ['metaKey', 8]];

  function gameKey(event) {
    var characters = Array.from(event.key);
    var character = characters.length === 1 ? characters[0].codePointAt(0) : 0;
    var record = Module._pc_key_event();
    stringToUTF8(character ? '' : event.key, record, 32);
    stringToUTF8(event.code || '', record + 32, 32);
    var modifiers = 0;
    MODIFIERS.forEach(function (m) { if (event[m[0]]) modifiers |= m[1]; });
    // The game sleeps inside its own calls while it waits for a key, its frames still on the
    // stack, and the runtime does not keep the stack pointer where it was: this call runs
    // below the frames of the sleeping game, so that it cannot overwrite them.
    var top = stackSave();
    stackRestore(sleeperStack === null ? top : Math.min(top, sleeperStack));
    var length;
    try {
      length = Module._pc_game_key(character, modifiers);
    } finally {
      stackRestore(top);
    }
    return Array.from(HEAPU8.subarray(record + 64, record + 64 + length));
  }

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

  window.addEventListener('keydown', function (event) {
    startAudio();
    if (restartWaiter) {
      if (event.key === 'Enter') {
        event.preventDefault();
        // Only a new press: the Enter that ended the run may still be held down.
        if (!event.repeat) restart();
      }
      return;
    }
    if (!runtimeReady || faulted) return;
    var bytes = gameKey(event);
    if (bytes.length === 0) return;  // the browser's own key
    event.preventDefault();
    timing.lastKey = event.timeStamp;
    deliverKey(bytes);
  });
  window.addEventListener('mousedown', function () {
    startAudio();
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

  var runtimeReady = false;
  var faulted = false;

  function fault(message) {
    if (faulted) return;
    faulted = true;
    if (blinkTimer !== null) clearInterval(blinkTimer);
    blinkTimer = null;
    say('Pocketchanger stopped because of a fault (' + message + '). ' +
      'Reload the page to start again.', 'fault');
  }

  Module.pocketPage = {
    present: function (glyphs, colours, row, column, shape) {
      frame.glyphs.set(HEAPU32.subarray(glyphs >> 2, (glyphs >> 2) + ROWS * COLUMNS));
      frame.colours.set(HEAPU8.subarray(colours, colours + ROWS * COLUMNS));
      frame.cursor = {row: row, column: column, shape: SHAPES[shape] || 'hidden'};
      updateBlink();
      schedulePaint();
      emit('present', frame);
    },
    nextKey: function (out) {
      sleeperStack = stackSave();
      function give(bytes) {
        HEAPU8.set(bytes, out);
        return bytes.length;
      }
      if (keys.length) return Promise.resolve(give(keys.shift()));
      return new Promise(function (resolve) {
        keyWaiter = function (bytes) { resolve(give(bytes)); };
        emit('settled');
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
    now: function (fields) {
      var date = new Date();
      var at = fields >> 3;
      HEAPF64[at] = date.getFullYear();
      HEAPF64[at + 1] = date.getMonth() + 1;
      HEAPF64[at + 2] = date.getDate();
      HEAPF64[at + 3] = date.getHours() * 3600 + date.getMinutes() * 60 + date.getSeconds() +
        date.getMilliseconds() / 1000;
    },
    ended: function () {
      keys = [];
      say('The game has ended. Press Enter or click to play again.', 'ended');
    },
    restartRequested: function () {
      sleeperStack = stackSave();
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
      cells.push({fg: c & 15, bg: (c >> 4) & 7, blink: (c & 128) !== 0});
    }
    return cells;
  }

  // The screen as the game last presented it: rows and columns count from 1 in `cursor`.
  window.pocketchanger = {
    screen: function () {
      var rows = [];
      var cells = [];
      for (var row = 0; row < ROWS; row++) {
        var text = '';
        for (var column = 0; column < COLUMNS; column++) {
          text += String.fromCodePoint(frame.glyphs[row * COLUMNS + column]);
        }
        rows.push(text);
        cells.push(cellsOf(row));
      }
      var cursor = frame.cursor;
      return {rows: rows, cells: cells, cursor: {row: cursor.row, column: cursor.column,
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
    // so far, and whether the blink timer runs.
    timing: function () {
      return {lastKey: timing.lastKey, lastPaint: timing.lastPaint, paints: timing.paints,
        blinkTimer: blinkTimer !== null};
    }
  };

  return {
    on: function (name, listener) { listeners[name].push(listener); },
    setSound: function (on) { sound = on; },
    setBlinking: function (on) {
      blinkAllowed = on;
      updateBlink();
      schedulePaint();
    }
  };
})();
