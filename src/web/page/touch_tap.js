// SPDX-License-Identifier: GPL-3.0-or-later
// A tap that acts as the finger lifts, for the touch panel's buttons and the grid.

const CLICK_AFTER_LIFT_MS = 1000;  // a tap's own click comes within this of the lift

let liftedAt = -Infinity;  // when a finger last acted on the panel or the grid

/**
 * A finger's tap acts as it lifts over the element, without the wait for the click that
 * follows. The mouse events and the click a browser makes of the tap are cancelled, and a
 * click that comes all the same is dropped wherever it lands: the tap may have put another
 * button under the finger (the exit question's), and the page starts a new run on a mouse
 * press once one has ended. Every other click (a mouse, a key, a screen reader) acts.
 * @param {HTMLElement} element
 * @param {(event: Event) => void} action
 */
export function onActivate(element, action) {
  let acted = false;
  element.addEventListener('pointerup', (event) => {
    if (event.pointerType === 'mouse' || !element.contains(
      document.elementFromPoint(event.clientX, event.clientY))) return;
    liftedAt = event.timeStamp;
    acted = true;
    action(event);
  });
  element.addEventListener('touchend', (event) => {
    if (acted && event.cancelable) event.preventDefault();
    acted = false;
  });
  element.addEventListener('click', (event) => {
    if (event.timeStamp - liftedAt < CLICK_AFTER_LIFT_MS) return;
    action(event);
  });
}
