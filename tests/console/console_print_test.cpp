// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the console's print rules on the screen model: placement, wrap, control codes,
// line end and scrolling, and the colours of written cells.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "support/screen_text.h"
#include "support/scripted_platform.h"

namespace {

class ConsolePrint : public ::testing::Test {
  protected:
    // Each row holds its own letter, row 1 'A' to row 25 'Y', so moved rows can be told apart.
    void fillRowsWithLetters() {
        for (int row = 1; row <= screenRows; ++row) {
            console.moveCursor(row, 1);
            console.printText(std::string(80, static_cast<char>('A' + row - 1)));
        }
    }
    std::string row(int r) const { return rowText(console.screen(), r); }
    std::string letters(int r) const { return std::string(80, static_cast<char>('A' + r - 1)); }

    ScriptedPlatform platform;
    Console console{platform};
};

TEST_F(ConsolePrint, TextThatFitsIsWrittenInPlace) {
    console.moveCursor(3, 75);
    console.printText("abcdef");
    EXPECT_EQ(textAt(console.screen(), 3, 75, 6), "abcdef");
    EXPECT_EQ(console.cursorRow(), 3);
    EXPECT_EQ(console.cursorColumn(), 81);  // pending wrap
}

TEST_F(ConsolePrint, TextThatDoesNotFitMovesToTheNextRowWhole) {
    console.moveCursor(3, 75);
    console.printText("abcdefg");
    EXPECT_EQ(textAt(console.screen(), 3, 75, 6), "      ");
    EXPECT_EQ(textAt(console.screen(), 4, 1, 7), "abcdefg");
    EXPECT_EQ(console.cursorRow(), 4);
    EXPECT_EQ(console.cursorColumn(), 8);
}

TEST_F(ConsolePrint, LongTextFromColumnOneWrapsCharacterByCharacter) {
    std::string text(80, 'a');
    text += "bcd";
    console.moveCursor(5, 1);
    console.printText(text);
    EXPECT_EQ(row(5), std::string(80, 'a'));
    EXPECT_EQ(textAt(console.screen(), 6, 1, 4), "bcd ");
    EXPECT_EQ(console.cursorRow(), 6);
    EXPECT_EQ(console.cursorColumn(), 4);
}

TEST_F(ConsolePrint, LongTextNotInColumnOneMovesFirstThenWraps) {
    console.moveCursor(5, 2);
    console.printText(std::string(85, 'a'));
    EXPECT_EQ(textAt(console.screen(), 5, 2, 1), " ");
    EXPECT_EQ(row(6), std::string(80, 'a'));
    EXPECT_EQ(textAt(console.screen(), 7, 1, 6), "aaaaa ");
}

TEST_F(ConsolePrint, LineEndAfterAFullRowMovesDownOneRowOnly) {
    console.moveCursor(2, 1);
    console.printLine(std::string(80, 'x'));
    EXPECT_EQ(console.cursorRow(), 3);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(ConsolePrint, CharacterAfterAPendingWrapGoesToTheNextRow) {
    console.moveCursor(2, 80);
    console.printText("x");
    console.printText("y");
    EXPECT_EQ(textAt(console.screen(), 2, 80, 1), "x");
    EXPECT_EQ(textAt(console.screen(), 3, 1, 1), "y");
    EXPECT_EQ(console.cursorColumn(), 2);
}

TEST_F(ConsolePrint, EmptyTextAtAPendingWrapWritesNothing) {
    console.moveCursor(2, 80);
    console.printText("x");
    console.printText("");
    EXPECT_EQ(console.cursorRow(), 2);
    EXPECT_EQ(console.cursorColumn(), 81);
}

TEST_F(ConsolePrint, LineEndOnRow24ScrollsRowsOneTo24) {
    fillRowsWithLetters();
    console.setColour(2, 1);
    console.moveCursor(24, 5);
    console.printLine("");
    for (int r = 1; r <= 23; ++r) {
        EXPECT_EQ(row(r), letters(r + 1)) << "case: row " << r;
    }
    EXPECT_EQ(row(24), std::string(80, ' '));
    EXPECT_TRUE(runHasColour(console.screen(), 24, 1, 80, 2, 1));
    EXPECT_EQ(row(25), letters(25));
    EXPECT_EQ(console.cursorRow(), 24);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(ConsolePrint, LineEndOnRow25ScrollsAndGoesToRow24) {
    fillRowsWithLetters();
    console.moveCursor(25, 10);
    console.printLine("");
    EXPECT_EQ(row(1), letters(2));
    EXPECT_EQ(row(24), std::string(80, ' '));
    EXPECT_EQ(row(25), letters(25));
    EXPECT_EQ(console.cursorRow(), 24);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(ConsolePrint, WrapFromRow25ScrollsAndContinuesOnRow24) {
    fillRowsWithLetters();
    console.moveCursor(25, 1);
    console.printText(std::string(80, 'z') + "!");
    EXPECT_EQ(row(25), std::string(80, 'z'));
    EXPECT_EQ(row(23), letters(24));
    EXPECT_EQ(textAt(console.screen(), 24, 1, 2), "! ");
    EXPECT_EQ(console.cursorRow(), 24);
    EXPECT_EQ(console.cursorColumn(), 2);
}

TEST_F(ConsolePrint, WrapFromRow24Scrolls) {
    fillRowsWithLetters();
    console.moveCursor(24, 1);
    console.printText(std::string(81, 'z'));
    EXPECT_EQ(row(23), std::string(80, 'z'));
    EXPECT_EQ(textAt(console.screen(), 24, 1, 2), "z ");
    EXPECT_EQ(row(25), letters(25));
    EXPECT_EQ(row(1), letters(2));
}

struct MoveCase {
    const char* name;
    int row;
    int column;
    std::string text;
    int endRow;
    int endColumn;
};

const MoveCase moveCases[] = {
    {"tab from column 1", 4, 1, "\t", 4, 9},
    {"tab on a tab stop moves a whole stop", 4, 9, "\t", 4, 17},
    {"tab one before a stop writes one blank", 4, 8, "\t", 4, 9},
    {"tab near the end reaches the pending wrap", 4, 78, "\t", 4, 81},
    {"line feed", 4, 30, "\n", 5, 1},
    {"carriage return", 4, 30, "\r", 5, 1},
    {"home", 14, 30, "\v", 1, 1},
    {"form feed clears to the top", 14, 30, "\f", 1, 1},
    {"right", 4, 30, "\x1c", 4, 31},
    {"right from column 80", 4, 80, "\x1c", 5, 1},
    {"right from column 80 on row 24 stays", 24, 80, "\x1c", 24, 80},
    {"right from column 80 on row 25 stays", 25, 80, "\x1c", 25, 80},
    {"right from a pending wrap", 4, 1, std::string(80, 'x') + "\x1c", 5, 1},
    {"left", 4, 30, "\x1d", 4, 29},
    {"left from column 1", 4, 1, "\x1d", 3, 80},
    {"left from column 1 on row 1 stays", 1, 1, "\x1d", 1, 1},
    {"left from column 1 on row 25 stays", 25, 1, "\x1d", 25, 1},
    {"left on row 24 goes up", 24, 1, "\x1d", 23, 80},
    {"up", 4, 30, "\x1e", 3, 30},
    {"up on row 1 stays", 1, 30, "\x1e", 1, 30},
    {"up on row 25 stays", 25, 30, "\x1e", 25, 30},
    {"down", 4, 30, "\x1f", 5, 30},
    {"down on row 24 stays", 24, 30, "\x1f", 24, 30},
    {"down on row 25 stays", 25, 30, "\x1f", 25, 30},
    {"bell takes no column", 4, 30, "\a", 4, 30},
    {"glyph codes take a column each", 4, 30, std::string("\0\x01\x08\x1b\x0e", 5), 4, 35},
};

TEST_F(ConsolePrint, ControlCodesMoveTheCursor) {
    for (const MoveCase& c : moveCases) {
        console.moveCursor(c.row, c.column);
        console.printText(c.text);
        EXPECT_EQ(console.cursorRow(), c.endRow) << "case: " << c.name;
        EXPECT_EQ(console.cursorColumn(), c.endColumn) << "case: " << c.name;
    }
}

TEST_F(ConsolePrint, MovementCodesWriteNothing) {
    fillRowsWithLetters();
    Screen before = console.screen();
    console.moveCursor(10, 10);
    console.printText("\x1c\x1d\x1e\x1f\v\a");
    EXPECT_EQ(console.screen(), before);
}

TEST_F(ConsolePrint, TabWritesBlanksInTheCurrentColours) {
    fillRowsWithLetters();
    console.setColour(14, 0);
    console.moveCursor(3, 3);
    console.printText("\t");
    EXPECT_EQ(row(3), "CC      " + std::string(72, 'C'));
    EXPECT_TRUE(runHasColour(console.screen(), 3, 3, 6, 14));
    EXPECT_TRUE(runHasColour(console.screen(), 3, 9, 72, 7));
}

TEST_F(ConsolePrint, FormFeedClearsInTheCurrentColours) {
    fillRowsWithLetters();
    console.setColour(3, 0);
    console.moveCursor(5, 5);
    console.printText("ab\fcd");
    EXPECT_EQ(textAt(console.screen(), 1, 1, 3), "cd ");
    EXPECT_EQ(row(25), std::string(80, ' '));
    EXPECT_TRUE(runHasColour(console.screen(), 25, 1, 80, 3));
}

TEST_F(ConsolePrint, GlyphCodesAreShownAsTheirCharacters) {
    console.moveCursor(2, 1);
    console.printText(std::string("\0\x01\x08\x1b\xb3", 5));
    EXPECT_EQ(textAt(console.screen(), 2, 1, 5), std::string("\0\x01\x08\x1b\xb3", 5));
}

TEST_F(ConsolePrint, BellInANameRingsAndTakesNoColumn) {
    console.moveCursor(7, 10);
    console.printText("Ab\ac");
    EXPECT_EQ(textAt(console.screen(), 7, 10, 4), "Abc ");
    EXPECT_EQ(platform.bells, 1);
}

TEST_F(ConsolePrint, CellsTakeTheCurrentColours) {
    struct ColourCase {
        const char* name;
        int foreground;
        int cellForeground;
        bool blink;
    };
    const ColourCase cases[] = {
        {"plain", 12, 12, false},
        {"blinking magenta", 21, 5, true},
        {"blinking white", 31, 15, true},
        {"black", 0, 0, false},
    };
    int r = 1;
    for (const ColourCase& c : cases) {
        console.setColour(c.foreground, 0);
        console.moveCursor(r, 1);
        console.printText("abc");
        EXPECT_TRUE(runHasColour(console.screen(), r, 1, 3, c.cellForeground, 0, c.blink))
            << "case: " << c.name;
        ++r;
    }
}

TEST_F(ConsolePrint, ClearScreenUsesTheCurrentColoursAndHomesTheCursor) {
    fillRowsWithLetters();
    console.setColour(4, 2);
    console.clearScreen();
    for (int r = 1; r <= screenRows; ++r) {
        EXPECT_EQ(row(r), std::string(80, ' ')) << "case: row " << r;
        EXPECT_TRUE(runHasColour(console.screen(), r, 1, 80, 4, 2)) << "case: row " << r;
    }
    EXPECT_EQ(console.cursorRow(), 1);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(ConsolePrint, PrintSpacesLeavesTheLastTwoColumns) {
    fillRowsWithLetters();
    console.setColour(6, 0);
    console.moveCursor(12, 1);
    console.printSpaces(78);
    EXPECT_EQ(row(12), std::string(78, ' ') + "LL");
    EXPECT_TRUE(runHasColour(console.screen(), 12, 1, 78, 6));
    EXPECT_TRUE(runHasColour(console.screen(), 12, 79, 2, 7));
    EXPECT_EQ(console.cursorColumn(), 79);
}

TEST_F(ConsolePrint, ClearRowBlanks78ColumnsInTheCurrentColours) {
    fillRowsWithLetters();
    console.setColour(2, 0);
    clearRow(console, 16);
    EXPECT_EQ(row(16), std::string(78, ' ') + "PP");
    EXPECT_TRUE(runHasColour(console.screen(), 16, 1, 78, 2));
    EXPECT_EQ(console.cursorRow(), 16);
    EXPECT_EQ(console.cursorColumn(), 79);
}

TEST_F(ConsolePrint, DieIsPrintedBetweenBlanksAndEndsTheLine) {
    fillRowsWithLetters();
    console.moveCursor(9, 26);
    console.printNumber(3, true);
    EXPECT_EQ(textAt(console.screen(), 9, 25, 5), "I 3 I");
    EXPECT_EQ(console.cursorRow(), 10);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(ConsolePrint, NumberThatDoesNotFitMovesWithItsBlanks) {
    console.moveCursor(9, 79);
    console.printNumber(3, false);
    EXPECT_EQ(textAt(console.screen(), 10, 1, 3), " 3 ");
    EXPECT_EQ(console.cursorRow(), 10);
    EXPECT_EQ(console.cursorColumn(), 4);
}

TEST_F(ConsolePrint, NumberThatJustFitsStaysOnTheRow) {
    console.moveCursor(9, 78);
    console.printNumber(3, false);
    EXPECT_EQ(textAt(console.screen(), 9, 78, 3), " 3 ");
    EXPECT_EQ(console.cursorColumn(), 81);
}

TEST_F(ConsolePrint, PictureIsNeverMovedWholeButWraps) {
    console.moveCursor(4, 78);
    console.printUsing("$###.##", 5, false);
    EXPECT_EQ(textAt(console.screen(), 4, 78, 3), "$  ");
    EXPECT_EQ(textAt(console.screen(), 5, 1, 5), "5.00 ");
    EXPECT_EQ(console.cursorRow(), 5);
    EXPECT_EQ(console.cursorColumn(), 5);
}

TEST_F(ConsolePrint, PictureWithLineEnd) {
    console.moveCursor(4, 10);
    console.printUsing("$#.##", 0.125, true);
    EXPECT_EQ(textAt(console.screen(), 4, 10, 5), "$0.13");
    EXPECT_EQ(console.cursorRow(), 5);
    EXPECT_EQ(console.cursorColumn(), 1);
}

// The entry fields lean on this list to know when a value must be printed whole: it must name
// exactly the codes the print rules act on instead of showing.
TEST_F(ConsolePrint, TheCodesThatActAreThoseThatShowNoGlyph) {
    for (int code = 0; code < 256; ++code) {
        console.moveCursor(5, 5);
        console.printText(std::string(1, static_cast<char>(code)));
        bool shown = console.screen().at(5, 5).character == code;
        EXPECT_EQ(actsWhenPrinted(static_cast<unsigned char>(code)), !shown) << "code " << code;
        console.moveCursor(5, 5);
        console.printText("x");
    }
}

// A long print lays its glyphs a row's stretch at a time; it must leave exactly what the same
// characters printed one by one leave: cells, colours, cursor, scrolling and bells.
TEST(ConsolePrintRuns, AWholePrintLeavesWhatItsCharactersOneByOneLeave) {
    struct Case {
        const char* name;
        int row;
        int column;
        std::string text;
        int foreground;
    };
    const std::string long300 = [] {
        std::string text;
        for (int i = 0; i < 300; ++i) {
            text += static_cast<char>('a' + i % 26);
        }
        return text;
    }();
    const Case cases[] = {
        {"fits in the row", 3, 10, "hello", 7},
        {"ends on column 80", 3, 71, "0123456789", 14},
        {"from column 1 past several rows", 5, 1, long300, 2},
        {"moves first, then wraps", 7, 40, long300, 7},
        {"scrolls from row 24", 24, 1, long300, 31},
        {"wraps from row 25", 25, 70, long300.substr(0, 20), 4},
        {"acting codes inside a run", 10, 1, "ab\tcd\x1c\x1dx\ry\x07z" + long300, 7},
        {"a clear inside a run", 12, 5, "left\fright", 9},
        {"only acting codes", 12, 5, "\x1e\x1f\x0b", 7},
        {"glyphs above 127", 2, 78, "\xb0\xb1\xb2\xdb\xc4", 12},
        {"empty", 4, 4, "", 7},
    };
    for (const Case& c : cases) {
        ScriptedPlatform wholePlatform;
        ScriptedPlatform onePlatform;
        Console whole(wholePlatform);
        Console one(onePlatform);
        for (Console* console : {&whole, &one}) {
            for (int row = 1; row <= screenRows; ++row) {
                console->moveCursor(row, 1);
                console->printText(std::string(80, static_cast<char>('A' + row - 1)));
            }
            console->setColour(c.foreground, 1);
            console->moveCursor(c.row, c.column);
        }
        whole.printText(c.text);
        const int left = screenColumns - c.column + 1;
        if (c.column != 1 && static_cast<int>(c.text.size()) > left) {
            one.printLine("");
        }
        for (char character : c.text) {
            one.printText(std::string(1, character));
        }
        EXPECT_TRUE(whole.screen().cells == one.screen().cells) << "case: " << c.name;
        EXPECT_EQ(whole.cursorRow(), one.cursorRow()) << "case: " << c.name;
        EXPECT_EQ(whole.cursorColumn(), one.cursorColumn()) << "case: " << c.name;
        EXPECT_EQ(wholePlatform.bells, onePlatform.bells) << "case: " << c.name;
    }
}

// Writing over cells the glyphs and colours they hold already changes nothing to show.
TEST(ConsolePrintRuns, ARunOverTheSameCellsPresentsNothingNew) {
    ScriptedPlatform platform({"x", "x", "x"});
    Console console(platform);
    const std::string text(200, 'q');
    console.moveCursor(3, 1);
    console.printText(text);
    console.pollKey();
    const int shown = platform.presentations;
    console.moveCursor(3, 1);
    console.printText(text);
    console.pollKey();
    EXPECT_EQ(platform.presentations, shown);
    console.moveCursor(3, 1);
    console.printText(text.substr(0, 199) + "r");
    console.pollKey();
    EXPECT_EQ(platform.presentations, shown + 1);
}

}  // namespace
