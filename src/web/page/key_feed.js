// SPDX-License-Identifier: GPL-3.0-or-later
// The game's keys on their way in: every key press and typed text takes one path to the
// queue, the platform takes them from it or sleeps until one comes, and an ended run waits
// for Enter to start the next.
import {startAudio} from './bell.js';
import {emit} from './events.js';
import {keyQueue} from './key_queue.js';
import {gameKey, textKeys, write} from './keys.js';
import {hasFaulted, say} from './status_line.js';

/** @typedef {import('./keys.js').KeyRecord} KeyRecord */

const CHUNK_MS = 8;  // the longest the game takes queued keys before the page may run

const queue = keyQueue();  // the game's keys, oldest first
/** @type {(() => void) | null} wakes the platform's wait for a key */
let keyWaiter = null;
/** @type {(() => void) | null} */
let restartWaiter = null;
let chunkStart = 0;
let runtimeReady = false;

export function markRuntimeReady() {
  runtimeReady = true;
}

/** @param {number} key */
function queueKey(key) {
  queue.push(key);
  if (keyWaiter) {
    const waiter = keyWaiter;
    keyWaiter = null;
    waiter();
  }
}

// A message to ourselves runs after what the browser has waiting (input, frames), and
// unlike a timer it is not held back.
const yieldChannel = new MessageChannel();
/** @type {(() => void) | null} */
let afterYield = null;
yieldChannel.port1.onmessage = () => {
  const then = /** @type {() => void} */ (afterYield);
  afterYield = null;
  then();
};

// Starts the next run when one has ended; false when none has.
export function restart() {
  if (!restartWaiter) return false;
  const waiter = restartWaiter;
  restartWaiter = null;
  say('');
  waiter();
  return true;
}

/**
 * The one path of every key press, from the keyboard or not: handled as a keydown is (queued
 * for the game, or Enter at an ended run); false when it is not the game's.
 * @param {KeyRecord} record
 */
export function pressKey(record) {
  startAudio();
  if (restartWaiter) {
    // Only a new press: the Enter that ended the run may still be held down.
    if (record.key !== 'Enter') return false;
    if (!record.repeat) restart();
    return true;
  }
  if (!runtimeReady || hasFaulted()) return false;
  const key = gameKey(record);
  if (!key) return false;
  queueKey(key);
  return true;
}

/**
 * Each character as a key press with no modifier, through the same mapping; gives how many
 * of them were the game's.
 * @param {string} text
 */
export function typeText(text) {
  if (restartWaiter || !runtimeReady || hasFaulted()) return 0;
  const typed = textKeys(text);
  typed.forEach(queueKey);
  return typed.length;
}

/** @param {number} out */
function give(out) {
  return write(queue.shift(), HEAPU8, out);
}

/**
 * A queued key without sleeping, while the game has not held the page for too long; else -1,
 * and the game waits instead.
 * @param {number} out
 */
export function takeKey(out) {
  if (!queue.size() || performance.now() - chunkStart > CHUNK_MS) return -1;
  return give(out);
}

/**
 * The next key, once there is one, written at `out`; gives its length.
 * @param {number} out
 * @returns {Promise<number>}
 */
export function waitKey(out) {
  return new Promise((resolve) => {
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
    afterYield = () => (queue.size() ? deliver() : wait());
    yieldChannel.port2.postMessage(0);
  });
}

// The run has ended: the keys left are dropped, and Enter starts the next.
export function endRun() {
  queue.clear();
  emit('ended');
  say('The game has ended. Press Enter or click to play again.', 'ended');
}

/** @returns {Promise<void>} */
export function restartRequested() {
  return new Promise((resolve) => { restartWaiter = resolve; });
}

// For scripts: whether a run has ended, whether the game waits with no key queued, the keys
// queued.
export function feedState() {
  return {ended: restartWaiter !== null, waiting: keyWaiter !== null, queued: queue.size()};
}
