// SPDX-License-Identifier: GPL-3.0-or-later
// The game's bell: a short tone where the player allows sound, and an event either way.
import {emit} from './events.js';

/** @type {AudioContext | null} */
let audio = null;
let sound = true;
let bells = 0;  // rung by the game, heard or not

// Browsers start sound only after the player did something on the page: called at each key
// and click.
export function startAudio() {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!audio && Context) audio = new Context();
  if (audio && audio.state === 'suspended') audio.resume();
}

export function ring() {
  bells++;
  emit('bell');
  // Silent when the player turned the sound off, and until the player allows it.
  if (!sound || !audio || audio.state !== 'running') return;
  const oscillator = audio.createOscillator();
  const gain = audio.createGain();
  oscillator.type = 'square';
  oscillator.frequency.value = 800;
  gain.gain.value = 0.08;
  oscillator.connect(gain);
  gain.connect(audio.destination);
  oscillator.start();
  oscillator.stop(audio.currentTime + 0.15);
}

/**
 * Whether the bell sounds.
 * @param {boolean} on
 */
export function setSound(on) {
  sound = on;
}

export function bellsRung() {
  return bells;
}
