// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's rows as text for assistive technology: box lines, blocks and shades left out,
// runs of blanks as one.

// Box lines part the screen into boxes; blocks and shades only fill a space.
/** @param {string} glyph */
export function isBoxLine(glyph) {
  const code = /** @type {number} */ (glyph.codePointAt(0));
  return code >= 0x2500 && code <= 0x257f;
}

/** @param {string} glyph */
export function isFill(glyph) {
  const code = /** @type {number} */ (glyph.codePointAt(0));
  return glyph === ' ' || code === 0xa0 || (code >= 0x2580 && code <= 0x259f);
}

// What a glyph says: nothing for a box line or a fill.
/** @param {string} glyph */
function said(glyph) {
  return isBoxLine(glyph) || isFill(glyph) ? ' ' : glyph;
}

// Glyphs joined as they are said: blanks as one, none at the ends, and an amount's dollar
// sign next to its digits, as "$  5.00" reads as "$5.00".
/** @param {string[]} glyphs */
export function spoken(glyphs) {
  return glyphs.map(said).join('').replace(/\s+/g, ' ').trim()
    .replace(/\$ (?=\d)/g, '$');
}

// A row as its glyphs, one a cell.
/** @param {string} row */
export function cellsOf(row) {
  return Array.from(row);
}

/** @param {string} row */
export function rowText(row) {
  return spoken(cellsOf(row));
}

/** @param {string[]} rows */
export function rowsText(rows) {
  return rows.map(rowText);
}
