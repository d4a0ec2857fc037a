// SPDX-License-Identifier: GPL-3.0-or-later
// Reading tmux's captured pane into cells: colours, attributes, line drawing, UTF-8.
#include <gtest/gtest.h>

#include "e2e/e2e_checks.h"

namespace e2e {
namespace {

TEST(CaptureParse, CellsAndStyles) {
    CapturedScreen screen = parseCapture(
        "\x1b[36m\x1b[40mab\x1b[1;91mc\x1b[0m\x1b[5;38;5;200;48;5;4md\x1b[25;22;39;49me\n"
        "\xe2\x94\x8c\x0eqx\x0fq\x1b(0l\x1b(Bl\n",
        2, 6);
    struct Case {
        const char* name;
        int row;
        int column;
        std::string text;
        int foreground;
        int background;
        bool bold;
        bool blink;
    };
    const Case cases[] = {
        {"cyan on black", 1, 1, "a", 6, 0, false, false},
        {"kept", 1, 2, "b", 6, 0, false, false},
        {"bold bright red", 1, 3, "c", 9, 0, true, false},
        {"256 colours, blink", 1, 4, "d", 200, 4, false, true},
        {"all back to default", 1, 5, "e", defaultColour, defaultColour, false, false},
        {"unwritten", 1, 6, " ", defaultColour, defaultColour, false, false},
        {"UTF-8", 2, 1, "┌", defaultColour, defaultColour, false, false},
        {"shifted out", 2, 2, "─", defaultColour, defaultColour, false, false},
        {"shifted out, vertical", 2, 3, "│", defaultColour, defaultColour, false, false},
        {"shifted in", 2, 4, "q", defaultColour, defaultColour, false, false},
        {"designated line set", 2, 5, "┌", defaultColour, defaultColour, false, false},
        {"designated ASCII", 2, 6, "l", defaultColour, defaultColour, false, false},
    };
    for (const auto& c : cases) {
        const CapturedCell& cell = screen.at(c.row, c.column);
        EXPECT_EQ(cell.text, c.text) << "case: " << c.name;
        EXPECT_EQ(cell.foreground, c.foreground) << "case: " << c.name;
        EXPECT_EQ(cell.background, c.background) << "case: " << c.name;
        EXPECT_EQ(cell.bold, c.bold) << "case: " << c.name;
        EXPECT_EQ(cell.blink, c.blink) << "case: " << c.name;
    }
    EXPECT_EQ(screen.text(1, 1, 5), "abcde");
}

TEST(CaptureParse, TextBeyondThePaneIsCut) {
    CapturedScreen screen = parseCapture("abcdef\nxy\nzz\n", 2, 4);
    ASSERT_EQ(screen.rows.size(), 2u);
    EXPECT_EQ(screen.rowText(1), "abcd");
    EXPECT_EQ(screen.rowText(2), "xy  ");
}

}  // namespace
}  // namespace e2e
