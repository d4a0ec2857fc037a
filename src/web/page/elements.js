// SPDX-License-Identifier: GPL-3.0-or-later
// The page's elements by id, and new ones made with their attributes and text.

/**
 * An element the page's HTML holds.
 * @param {string} id
 * @returns {HTMLElement}
 */
export function element(id) {
  return /** @type {HTMLElement} */ (document.getElementById(id));
}

/**
 * @template {keyof HTMLElementTagNameMap} T
 * @param {T} tag
 * @param {Record<string, string>} [attributes]
 * @param {string} [text]
 * @returns {HTMLElementTagNameMap[T]}
 */
export function make(tag, attributes, text) {
  const made = document.createElement(tag);
  const given = attributes || {};
  for (const name of Object.keys(given)) made.setAttribute(name, given[name]);
  if (text !== undefined) made.textContent = text;
  return made;
}
