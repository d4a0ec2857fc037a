// SPDX-License-Identifier: GPL-3.0-or-later
// The keys waiting for the game, oldest first: a ring that doubles when full, so that taking
// a key costs the same however many wait.
'use strict';

function pocketKeyQueue() {
  var ring = new Int32Array(64);
  var head = 0;
  var count = 0;

  function grow() {
    var larger = new Int32Array(ring.length * 2);
    for (var i = 0; i < count; i++) larger[i] = ring[(head + i) & (ring.length - 1)];
    ring = larger;
    head = 0;
  }

  return {
    push: function (key) {
      if (count === ring.length) grow();
      ring[(head + count) & (ring.length - 1)] = key;
      count++;
    },
    shift: function () {
      var key = ring[head];
      head = (head + 1) & (ring.length - 1);
      count--;
      return key;
    },
    size: function () { return count; },
    clear: function () {
      ring = new Int32Array(64);
      head = 0;
      count = 0;
    }
  };
}
