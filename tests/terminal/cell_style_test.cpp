// SPDX-License-Identifier: GPL-3.0-or-later
// Cell styles: colours, bold for bright colours without sixteen, blinking in hardware or software.
#include "terminal/cell_style.h"

#include <gtest/gtest.h>

namespace {

TEST(CellStyle, TerminalColourOrder) {
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int cga = 0; cga < 16; ++cga) {
        EXPECT_EQ(terminalColour(cga), expected[cga]) << "case: CGA " << cga;
    }
}

TEST(CellStyle, ByAbilities) {
    struct Case {
        const char* name;
        Cell cell;
        TerminalAbilities abilities;
        int foreground;
        bool bold;
        bool blink;
        bool softBlink;
        bool hidden;
    };
    const Case cases[] = {
        {"grey, 16 colours",
         {'a', 7, false, 0},
         {.colours = 16, .blink = true},
         7,
         false,
         false,
         false,
         false},
        {"light red, 16 colours",
         {'a', 12, false, 0},
         {.colours = 16, .blink = true},
         9,
         false,
         false,
         false,
         false},
        {"yellow, 8 colours",
         {'a', 14, false, 0},
         {.colours = 8, .blink = true},
         3,
         true,
         false,
         false,
         false},
        {"cyan, 8 colours",
         {'a', 3, false, 0},
         {.colours = 8, .blink = true},
         6,
         false,
         false,
         false,
         false},
        {"dark grey, 8 colours",
         {'a', 8, false, 0},
         {.colours = 8, .blink = true},
         0,
         true,
         false,
         false,
         false},
        {"white, no colours",
         {'a', 15, false, 0},
         {.colours = 0, .blink = true},
         7,
         true,
         false,
         false,
         false},
        {"grey, no colours",
         {'a', 7, false, 0},
         {.colours = 0, .blink = true},
         7,
         false,
         false,
         false,
         false},
        {"black on black, no colours",
         {'a', 0, false, 0},
         {.colours = 0, .blink = true},
         0,
         false,
         false,
         false,
         true},
        {"black on black, colours",
         {'a', 0, false, 0},
         {.colours = 16, .blink = true},
         0,
         false,
         false,
         false,
         false},
        {"blinking magenta",
         {'a', 5, true, 0},
         {.colours = 16, .blink = true},
         5,
         false,
         true,
         false,
         false},
        {"blink in software",
         {'a', 5, true, 0},
         {.colours = 16, .blink = false},
         5,
         false,
         false,
         true,
         false},
    };
    for (const auto& c : cases) {
        CellStyle style = cellStyle(c.cell, c.abilities);
        EXPECT_EQ(style.foreground, c.foreground) << "case: " << c.name;
        EXPECT_EQ(style.background, 0) << "case: " << c.name;
        EXPECT_EQ(style.bold, c.bold) << "case: " << c.name;
        EXPECT_EQ(style.blink, c.blink) << "case: " << c.name;
        EXPECT_EQ(style.softBlink, c.softBlink) << "case: " << c.name;
        EXPECT_EQ(style.hidden, c.hidden) << "case: " << c.name;
    }
}

TEST(CellStyle, BackgroundInTerminalOrder) {
    EXPECT_EQ(cellStyle({'a', 7, false, 1}, {.colours = 16, .blink = true}).background, 4);
    EXPECT_EQ(cellStyle({'a', 7, false, 4}, {.colours = 8, .blink = true}).background, 1);
}

}  // namespace
