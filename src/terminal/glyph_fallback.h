// SPDX-License-Identifier: GPL-3.0-or-later
// What stands in for a code page 437 glyph on a terminal that cannot show it in Unicode.
#pragma once

struct FallbackGlyph {
    char character = ' ';      // printable ASCII, or a letter of the line-drawing set
    bool lineDrawing = false;  // `character` names a glyph of the terminal's line-drawing set
};

// Box and shade characters come from the line-drawing set (VT100 letters such as 'q' for a
// horizontal line); every other glyph becomes its nearest printable ASCII character.
FallbackGlyph fallbackGlyph(unsigned char code);
