// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's rows as text for assistive technology: box lines, blocks and shades left out,
// runs of blanks as one.
'use strict';

var pocketScreenText = (function () {
  // Box lines part the screen into boxes; blocks and shades only fill a space.
  function isBoxLine(glyph) {
    var code = glyph.codePointAt(0);
    return code >= 0x2500 && code <= 0x257f;
  }

  function isFill(glyph) {
    var code = glyph.codePointAt(0);
    return glyph === ' ' || code === 0xa0 || (code >= 0x2580 && code <= 0x259f);
  }

  // What a glyph says: nothing for a box line or a fill.
  function said(glyph) {
    return isBoxLine(glyph) || isFill(glyph) ? ' ' : glyph;
  }

  // Glyphs joined as they are said: blanks as one, none at the ends, and an amount's dollar
  // sign next to its digits, as "$  5.00" reads as "$5.00".
  function spoken(glyphs) {
    return glyphs.map(said).join('').replace(/\s+/g, ' ').trim()
      .replace(/\$ (?=\d)/g, '$');
  }

  // A row as its glyphs, one a cell.
  function cellsOf(row) {
    return Array.from(row);
  }

  function rowText(row) {
    return spoken(cellsOf(row));
  }

  return {isBoxLine: isBoxLine, isFill: isFill, cellsOf: cellsOf, spoken: spoken,
    rowText: rowText, rowsText: function (rows) { return rows.map(rowText); }};
})();
