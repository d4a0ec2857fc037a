// SPDX-License-Identifier: GPL-3.0-or-later
// The keys waiting for the game, oldest first: a ring that doubles when full, so that taking
// a key costs the same however many wait.

export function keyQueue() {
  let ring = new Int32Array(64);
  let head = 0;
  let count = 0;

  function grow() {
    const larger = new Int32Array(ring.length * 2);
    for (let i = 0; i < count; i++) larger[i] = ring[(head + i) & (ring.length - 1)];
    ring = larger;
    head = 0;
  }

  return {
    /** @param {number} key */
    push(key) {
      if (count === ring.length) grow();
      ring[(head + count) & (ring.length - 1)] = key;
      count++;
    },
    shift() {
      const key = ring[head];
      head = (head + 1) & (ring.length - 1);
      count--;
      return key;
    },
    size() { return count; },
    clear() {
      ring = new Int32Array(64);
      head = 0;
      count = 0;
    }
  };
}
