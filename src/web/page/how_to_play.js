// SPDX-License-Identifier: GPL-3.0-or-later
// The "How to play" button and its dialog: the rules and the keys, in the words the build
// made from the game's own tables.
import {element, make} from './elements.js';
import {makeDialog} from './dialog.js';
import {tables} from './tables.js';

/**
 * @typedef {{heading: string, entries: {term: string, text: string}[]}} RulesSection
 */

/**
 * A section as a heading and its paragraphs, each term first where it has one.
 * @param {RulesSection} section
 */
function sectionOf(section) {
  const part = make('section');
  part.appendChild(make('h3', {}, section.heading));
  for (const entry of section.entries) {
    const paragraph = make('p');
    if (entry.term) {
      paragraph.appendChild(make('strong', {}, entry.term));
      paragraph.appendChild(document.createTextNode(': '));
    }
    paragraph.appendChild(document.createTextNode(entry.text));
    part.appendChild(paragraph);
  }
  return part;
}

/** @type {ReturnType<typeof makeDialog> | null} */
let rules = null;

// Made at the first opening: a page that is only played never needs it.
function open() {
  if (!rules) {
    rules = makeDialog('how-to-play-dialog', 'How to play');
    for (const section of tables.rules.play.concat([tables.rules.keys])) {
      rules.body.appendChild(sectionOf(section));
    }
  }
  rules.open();
}

element('how-to-play').addEventListener('click', open);
