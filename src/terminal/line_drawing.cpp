// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's line-drawing set: which VT100 letters it has, and what stands in for the rest.
#include "terminal/line_drawing.h"

#include <array>
#include <utility>

namespace {

// The ASCII that curses shows for a letter the terminal's set lacks.
constexpr std::array<std::pair<char, char>, 12> asciiStandIns{{
    {'a', ':'},
    {'j', '+'},
    {'k', '+'},
    {'l', '+'},
    {'m', '+'},
    {'n', '+'},
    {'q', '-'},
    {'t', '+'},
    {'u', '+'},
    {'v', '+'},
    {'w', '+'},
    {'x', '|'},
}};

char asciiStandIn(char letter) {
    for (const auto& [key, standIn] : asciiStandIns) {
        if (key == letter) {
            return standIn;
        }
    }
    return '+';
}

}  // namespace

LineDrawingGlyph lineDrawingGlyph(std::string_view map, char letter) {
    // The map is pairs: a VT100 letter, then the character that draws it in the terminal's
    // set. A later pair for the same letter wins, as in curses.
    LineDrawingGlyph glyph{asciiStandIn(letter), false};
    for (std::size_t at = 0; at + 1 < map.size(); at += 2) {
        char shown = map[at + 1];
        if (map[at] == letter && shown >= ' ' && shown < 127) {
            glyph = {shown, true};
        }
    }
    return glyph;
}
