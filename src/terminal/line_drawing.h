// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's line-drawing set: which VT100 letters it has, and what stands in for the rest.
#pragma once

#include <string_view>

struct LineDrawingGlyph {
    char character = ' ';
    bool lineDrawing = false;  // written with the line-drawing set selected
};

// The glyph for a VT100 line-drawing letter (such as 'q', a horizontal line) on a terminal whose
// acsc string is `map`: the terminal's own character where the map has the letter, else the
// nearest ASCII ('-', '|', '+', ':'), as curses draws it.
LineDrawingGlyph lineDrawingGlyph(std::string_view map, char letter);
