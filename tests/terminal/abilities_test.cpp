// SPDX-License-Identifier: GPL-3.0-or-later
// What the terminal can do, from its facts: one row a terminal type.
#include <gtest/gtest.h>

#include <ostream>

#include "terminal/terminal_abilities.h"
#include "terminal/terminal_types.h"

// What a failed comparison shows.
void PrintTo(const TerminalAbilities& a, std::ostream* out) {
    *out << "{colours " << a.colours << ", blink " << a.blink << ", erase keeps colour "
         << a.eraseKeepsColour << ", line drawing " << a.lineDrawing << ", multiplexer "
         << a.insideMultiplexer << ", last cell safe " << a.lastCellSafe << ", cursor shapes "
         << a.cursorShapes << ", unicode " << a.unicode << "}";
}

namespace {

TEST(TerminalAbilities, ByTerminalType) {
    for (const TerminalTypeCase& c : terminalTypeCases()) {
        EXPECT_EQ(terminalAbilities(c.facts), c.abilities) << "case: " << c.name;
    }
}

// The edges of the rules, one fact changed from a plain 16-colour terminal.
TEST(TerminalAbilities, EachRule) {
    TerminalFacts plain{.colours = 16, .ansiColours = true, .blinkAttribute = true};
    struct Case {
        const char* name;
        TerminalFacts facts;
        int colours;
        bool blink;
        bool eraseKeepsColour;
    };
    auto with = [&](auto change) {
        TerminalFacts facts = plain;
        change(facts);
        return facts;
    };
    const Case cases[] = {
        {"plain", plain, 16, true, false},
        {"colours counted, but no way to set them",
         with([](TerminalFacts& f) { f.ansiColours = false; }), 0, true, true},
        {"the CGA colour strings alone", with([](TerminalFacts& f) {
             f.ansiColours = false;
             f.cgaColours = true;
         }),
         16, true, false},
        {"fewer than 8 colours", with([](TerminalFacts& f) { f.colours = 4; }), 0, true, true},
        {"blink lost with colour", with([](TerminalFacts& f) { f.noColourVideo = 8; }), 16, false,
         false},
        {"other attributes lost with colour", with([](TerminalFacts& f) { f.noColourVideo = 7; }),
         16, true, false},
        {"bce inside screen", with([](TerminalFacts& f) {
             f.backColourErase = true;
             f.insideScreen = true;
         }),
         16, true, false},
        {"bce", with([](TerminalFacts& f) { f.backColourErase = true; }), 16, true, true},
    };
    for (const Case& c : cases) {
        TerminalAbilities got = terminalAbilities(c.facts);
        EXPECT_EQ(got.colours, c.colours) << "case: " << c.name;
        EXPECT_EQ(got.blink, c.blink) << "case: " << c.name;
        EXPECT_EQ(got.eraseKeepsColour, c.eraseKeepsColour) << "case: " << c.name;
    }
}

TEST(TerminalAbilities, TheLastCellIsSafeUnlessTheTerminalWrapsAtOnce) {
    EXPECT_TRUE(terminalAbilities({.autoMargins = false}).lastCellSafe);
    EXPECT_TRUE(terminalAbilities({.autoMargins = true, .lateWrap = true}).lastCellSafe);
    EXPECT_FALSE(terminalAbilities({.autoMargins = true, .lateWrap = false}).lastCellSafe);
}

TEST(TerminalAbilities, NoLineDrawingWithoutItsMap) {
    EXPECT_FALSE(terminalAbilities({.lineDrawingSet = true}).lineDrawing);
    EXPECT_FALSE(terminalAbilities({.lineDrawingMap = "qq"}).lineDrawing);
    EXPECT_TRUE(terminalAbilities({.lineDrawingSet = true, .lineDrawingMap = "qq"}).lineDrawing);
}

}  // namespace
