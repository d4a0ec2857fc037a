// SPDX-License-Identifier: GPL-3.0-or-later
// The line-drawing set's glyphs, from the terminal's acsc string.
#include "terminal/line_drawing.h"

#include <gtest/gtest.h>

namespace {

TEST(LineDrawing, FromTheMapOrItsAsciiStandIn) {
    struct Case {
        const char* name;
        const char* map;
        char letter;
        char character;
        bool lineDrawing;
    };
    const Case cases[] = {
        {"xterm's map, horizontal line", "``aaqqxx", 'q', 'q', true},
        {"a map with other letters", "++aaxQ", 'x', 'Q', true},
        {"a later pair wins", "qaqb", 'q', 'b', true},
        {"no map: horizontal line", "", 'q', '-', false},
        {"no map: vertical line", "", 'x', '|', false},
        {"no map: a corner", "", 'l', '+', false},
        {"no map: the shade", "", 'a', ':', false},
        {"not in the map", "``aa", 'j', '+', false},
        {"a control character in the map is not used", "q\x01", 'q', '-', false},
        {"an odd last byte is no pair", "``q", 'q', '-', false},
    };
    for (const Case& c : cases) {
        LineDrawingGlyph glyph = lineDrawingGlyph(c.map, c.letter);
        EXPECT_EQ(glyph.character, c.character) << "case: " << c.name;
        EXPECT_EQ(glyph.lineDrawing, c.lineDrawing) << "case: " << c.name;
    }
}

}  // namespace
