// SPDX-License-Identifier: GPL-3.0-or-later
// The screen writer: cursor moves and pen changes from what the terminal shows to the model.
#include "terminal/screen_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "harness/vterm.h"

namespace {

// Sequences as xterm's terminfo gives them, so the expected bytes read as a terminal's.
TerminalCodes xtermCodes() {
    TerminalCodes codes;
    codes.colours = true;
    for (int colour = 0; colour < 16; ++colour) {
        codes.foreground[colour] = colour < 8 ? "\x1b[3" + std::to_string(colour) + "m"
                                              : "\x1b[9" + std::to_string(colour - 8) + "m";
    }
    for (int colour = 0; colour < 8; ++colour) {
        codes.background[colour] = "\x1b[4" + std::to_string(colour) + "m";
    }
    codes.reset = "\x1b(B\x1b[m";
    codes.bold = "\x1b[1m";
    codes.blink = "\x1b[5m";
    codes.lineDrawingOn = "\x1b(0";
    codes.lineDrawingOff = "\x1b(B";
    codes.resetEndsLineDrawing = true;
    codes.moveTo = [](int row, int column) {
        return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
    };
    codes.columnTo = [](int column) { return "\x1b[" + std::to_string(column) + "G"; };
    codes.forward = [](int count) { return "\x1b[" + std::to_string(count) + "C"; };
    codes.backward = [](int count) {
        return count == 1 ? std::string("\b") : "\x1b[" + std::to_string(count) + "D";
    };
    codes.down = [](int count) { return "\x1b[" + std::to_string(count) + "B"; };
    codes.nextLine = "\r\n";
    codes.lineDown = "\n";
    codes.eraseKeepsColour = true;  // xterm erases in the pen's background
    codes.eraseCharacters = [](int count) { return "\x1b[" + std::to_string(count) + "X"; };
    codes.eraseToLineEnd = "\x1b[K";
    return codes;
}

constexpr Pen grey{7, 0, false, false, false};
constexpr Pen yellow{11, 0, false, false, false};
constexpr Pen boldGrey{7, 0, true, false, false};
constexpr Pen greyLines{7, 0, false, false, true};
constexpr Pen greyOnBlue{7, 4, false, false, false};

struct Change {
    int row;
    int column;
    CellLook look;
};

// Text written from (row, column) in one look, and then any other cells.
std::vector<Change> textAt(int row, int column, const std::string& text, Pen pen,
                           std::vector<Change> more = {}) {
    std::vector<Change> cells;
    for (char c : text) {
        cells.push_back({row, column++, {pen, std::string(1, c)}});
    }
    cells.insert(cells.end(), more.begin(), more.end());
    return cells;
}

std::vector<Change> blanksAt(int row, int column, int count, Pen pen,
                             std::vector<Change> more = {}) {
    return textAt(row, column, std::string(static_cast<std::size_t>(count), ' '), pen, more);
}

std::size_t at(int row, int column) {
    return static_cast<std::size_t>((row - 1) * screenColumns + (column - 1));
}

TEST(ScreenWriter, BytesForChanges) {
    struct Case {
        const char* name;
        TerminalView view;
        std::vector<Change> shownBefore;  // differences from a grey blank screen
        std::vector<Change> changes;
        std::string bytes;
    };
    const std::string horizontal = "\xe2\x94\x80";  // a three-byte glyph
    const Case cases[] = {
        {"nothing changed", {grey, true, 3, 10}, {}, {}, ""},
        {"the cell under the cursor", {grey, true, 3, 10}, {}, {{3, 10, {grey, "x"}}}, "x"},
        {"a one-cell gap is written over",
         {grey, true, 3, 10},
         {{3, 10, {grey, "a"}}},
         {{3, 11, {grey, "x"}}},
         "ax"},
        {"a two-cell gap is written over",
         {grey, true, 3, 10},
         {{3, 10, {grey, "a"}}, {3, 11, {grey, "b"}}},
         {{3, 12, {grey, "x"}}},
         "abx"},
        {"a gap in another colour is stepped over",
         {grey, true, 3, 10},
         {{3, 10, {yellow, "a"}}},
         {{3, 11, {grey, "x"}}},
         "\x1b[1Cx"},
        {"a gap of wide bytes is stepped over",
         {grey, true, 3, 10},
         {{3, 10, {grey, horizontal}}, {3, 11, {grey, horizontal}}},
         {{3, 12, {grey, "x"}}},
         "\x1b[2Cx"},
        {"back on the same row takes the column",
         {grey, true, 3, 40},
         {},
         {{3, 5, {grey, "x"}}},
         "\x1b[5Gx"},
        {"one back takes a backspace", {grey, true, 3, 10}, {}, {{3, 9, {grey, "x"}}}, "\bx"},
        {"the start of the next row", {grey, true, 3, 20}, {}, {{4, 1, {grey, "x"}}}, "\r\nx"},
        {"straight down", {grey, true, 3, 10}, {}, {{6, 10, {grey, "x"}}}, "\x1b[3Bx"},
        {"a colour and the line-drawing set do not join",
         {grey, true, 3, 10},
         {},
         {{3, 10, {Pen{11, 0, false, false, true}, "q"}}},
         "\x1b[93m\x1b(0q"},
        {"another row takes the full move",
         {grey, true, 3, 10},
         {},
         {{7, 20, {grey, "x"}}},
         "\x1b[7;20Hx"},
        {"an unknown cursor takes the full move",
         {grey, true, 0, 0},
         {},
         {{3, 11, {grey, "x"}}},
         "\x1b[3;11Hx"},
        {"only the foreground changes",
         {grey, true, 3, 10},
         {},
         {{3, 10, {yellow, "x"}}},
         "\x1b[93mx"},
        {"the colour stays for the next cell",
         {grey, true, 3, 10},
         {},
         {{3, 10, {yellow, "x"}}, {3, 11, {yellow, "y"}}},
         "\x1b[93mxy"},
        {"bold on", {grey, true, 3, 10}, {}, {{3, 10, {boldGrey, "x"}}}, "\x1b[1mx"},
        {"bold off needs a reset and the colours again",
         {boldGrey, true, 3, 10},
         {},
         {{3, 10, {grey, "x"}}},
         "\x1b(B\x1b[0;37;40mx"},
        {"an unknown pen starts with a reset",
         {grey, false, 3, 10},
         {},
         {{3, 10, {grey, "x"}}},
         "\x1b(B\x1b[0;37;40mx"},
        {"the line-drawing set on and off",
         {grey, true, 3, 10},
         {},
         {{3, 10, {greyLines, "q"}}, {3, 11, {grey, "x"}}},
         "\x1b(0q\x1b(Bx"},
        {"one row down keeps the column",
         {grey, true, 3, 10},
         {},
         {{4, 12, {grey, "x"}}},
         "\n\x1b[2Cx"},
        {"a long run of blanks is erased, and stepped over",
         {grey, true, 3, 10},
         textAt(3, 10, "abcdefghijkl", grey),
         blanksAt(3, 10, 12, grey, {{3, 30, {grey, "x"}}}),
         "\x1b[12X\x1b[30Gx"},
        {"a short run of blanks is written",
         {grey, true, 3, 10},
         textAt(3, 10, "abc", grey),
         blanksAt(3, 10, 3, grey),
         "   "},
        {"blanks to the end of the row are erased",
         {grey, true, 3, 77},
         textAt(3, 77, "abcd", grey),
         blanksAt(3, 77, 4, grey),
         "\x1b[K"},
        {"a blank keeps the pen's foreground",
         {yellow, true, 3, 10},
         textAt(3, 10, "a", grey),
         blanksAt(3, 10, 1, grey),
         " "},
        {"a blank on another background takes only that",
         {yellow, true, 3, 10},
         {},
         {{3, 10, {greyOnBlue, " "}}},
         "\x1b[44m "},
        {"a blank in another foreground is written over to reach a cell",
         {grey, true, 3, 10},
         {{3, 10, {yellow, " "}}},
         {{3, 11, {grey, "x"}}},
         " x"},
        {"past the last column the cursor is lost",
         {grey, true, 3, 80},
         {},
         {{3, 80, {grey, "x"}}, {4, 1, {grey, "y"}}},
         "x\x1b[4;1Hy"},
    };
    TerminalCodes codes = xtermCodes();
    for (const Case& test : cases) {
        ScreenLooks shown;
        shown.fill(CellLook{grey, " "});
        for (const Change& cell : test.shownBefore) {
            shown[at(cell.row, cell.column)] = cell.look;
        }
        ScreenLooks wanted = shown;
        for (const Change& cell : test.changes) {
            wanted[at(cell.row, cell.column)] = cell.look;
        }
        TerminalView view = test.view;
        std::string bytes;
        appendChanges(bytes, view, codes, shown, wanted);
        EXPECT_EQ(bytes, test.bytes) << "case: " << test.name;
        EXPECT_TRUE(shown == wanted) << "case: " << test.name;
        std::string again;
        appendChanges(again, view, codes, shown, wanted);
        EXPECT_EQ(again, "") << "case: " << test.name;
    }
}

// Where erasing leaves the terminal's own background, or the erase would reach beyond the
// model's columns, blanks are written, each in its colours.
TEST(ScreenWriter, BlanksAreWrittenWhereAnEraseWouldShowOtherwise) {
    struct Case {
        const char* name;
        bool eraseKeepsColour;
        int terminalColumns;
        Pen blank;
        std::string bytes;
    };
    const std::string spaces(20, ' ');
    const Case cases[] = {
        {"without bce", false, screenColumns, grey, "\x1b[37m" + spaces},
        {"a blue row's end on a wider terminal", true, 100, greyOnBlue, "\x1b[44m\x1b[20X"},
        {"a black row's end on a wider terminal", true, 100, grey, "\x1b[K"},
    };
    for (const Case& test : cases) {
        TerminalCodes codes = xtermCodes();
        codes.eraseKeepsColour = test.eraseKeepsColour;
        codes.columns = test.terminalColumns;
        ScreenLooks shown;
        shown.fill(CellLook{yellow, "a"});
        ScreenLooks wanted = shown;
        for (int column = 61; column <= screenColumns; ++column) {
            wanted[at(3, column)] = CellLook{test.blank, " "};
        }
        TerminalView view{yellow, true, 3, 61};
        std::string bytes;
        appendChanges(bytes, view, codes, shown, wanted);
        EXPECT_EQ(bytes, test.bytes) << "case: " << test.name;
    }
}

TEST(ScreenWriter, ResetWithoutLineDrawingEndSelectsTheNormalSet) {
    TerminalCodes codes = xtermCodes();
    codes.reset = "\x1b[m";
    codes.resetEndsLineDrawing = false;
    TerminalView view{greyLines, true, 1, 1};
    std::string bytes;
    appendPen(bytes, view, codes, Pen{7, 0, false, false, false});
    EXPECT_EQ(bytes, "\x1b(B");
    bytes.clear();
    view = TerminalView{boldGrey, true, 1, 1};
    appendPen(bytes, view, codes, grey);
    EXPECT_EQ(bytes, "\x1b[m\x1b(B\x1b[37;40m");
    EXPECT_TRUE(view.pen == grey);
}

TEST(ScreenWriter, WithoutColoursOnlyAttributesAreWritten) {
    TerminalCodes codes = xtermCodes();
    codes.colours = false;
    TerminalView view{grey, false, 1, 1};
    std::string bytes;
    appendPen(bytes, view, codes, Pen{7, 0, true, true, false});
    EXPECT_EQ(bytes, "\x1b(B\x1b[0;1;5m");
}

TEST(ScreenWriter, MoveWithoutColumnSequencesFallsBackToTheFullMove) {
    TerminalCodes codes = xtermCodes();
    codes.columnTo = {};
    codes.forward = {};
    ScreenLooks shown;
    shown.fill(CellLook{yellow, "a"});
    TerminalView view{grey, true, 5, 10};
    std::string bytes;
    appendMove(bytes, view, codes, shown, shown, 5, 12);
    EXPECT_EQ(bytes, "\x1b[5;12H");
    EXPECT_EQ(view.row, 5);
    EXPECT_EQ(view.column, 12);
}

// Random screens, changed a little or wholly from update to update, written by the writer
// into an xterm emulator: it must show every cell as wanted, a blank by its background alone
// where the terminal erases in colour, and leave a wider terminal's columns alone.
TEST(ScreenWriter, AnEmulatorShowsEveryUpdateAsWanted) {
    struct Case {
        const char* name;
        bool eraseKeepsColour;
        int terminalColumns;
    };
    const Case cases[] = {
        {"erasing in colour", true, screenColumns},
        {"writing every blank", false, screenColumns},
        {"a wider terminal", true, 100},
    };
    const Pen pens[] = {grey,
                        yellow,
                        boldGrey,
                        greyOnBlue,
                        Pen{12, 1, false, false, false},
                        Pen{3, 4, false, true, false},
                        Pen{15, 0, true, true, false}};
    const std::vector<std::string> glyphs = {"a", "Z", "7", "$", "\xe2\x94\x80", "\xce\xa6"};
    for (const Case& test : cases) {
        std::mt19937 random(20261222);
        auto pick = [&random](std::size_t count) {
            return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
        };
        // Runs of one pen, each of blanks or of glyphs, across part of a row.
        auto paint = [&](ScreenLooks& looks, int row, int from, int to) {
            for (int column = from; column <= to;) {
                Pen pen = pens[pick(std::size(pens))];
                bool blanks = pick(2) == 0;
                int length = 1 + static_cast<int>(pick(24));
                for (int end = std::min(to, column + length - 1); column <= end; ++column) {
                    looks[at(row, column)] = {pen, blanks ? " " : glyphs[pick(glyphs.size())]};
                }
            }
        };
        TerminalCodes codes = xtermCodes();
        codes.eraseKeepsColour = test.eraseKeepsColour;
        codes.columns = test.terminalColumns;
        Vterm terminal(screenRows, test.terminalColumns);
        ScreenLooks shown{};  // nothing known of the terminal yet
        TerminalView view;
        ScreenLooks wanted;
        wanted.fill({grey, " "});
        for (int update = 0; update < 300; ++update) {
            if (update % 50 == 0) {
                for (int row = 1; row <= screenRows; ++row) {
                    paint(wanted, row, 1, screenColumns);
                }
            } else {
                for (int part = 0, parts = 1 + static_cast<int>(pick(4)); part < parts; ++part) {
                    int row = 1 + static_cast<int>(pick(screenRows));
                    int from = 1 + static_cast<int>(pick(screenColumns));
                    int to = std::min(screenColumns, from + static_cast<int>(pick(40)));
                    paint(wanted, row, from, to);
                }
            }
            std::string bytes;
            appendChanges(bytes, view, codes, shown, wanted);
            terminal.feed(bytes);
            std::string wrong;
            for (int row = 1; row <= screenRows && wrong.empty(); ++row) {
                for (int column = 1; column <= test.terminalColumns && wrong.empty(); ++column) {
                    const VtCell& cell = terminal.screen().at(row, column);
                    if (column > screenColumns) {
                        if (cell.glyph != U' ' || cell.background > 0) {
                            wrong = "beyond the model";
                        }
                        continue;
                    }
                    const CellLook& look = wanted[at(row, column)];
                    bool blank = look.glyph.text() == " ";
                    if (utf8Of(cell.glyph) != look.glyph.text() ||
                        cell.background != look.pen.background) {
                        wrong = "glyph or background";
                    } else if ((!blank || !test.eraseKeepsColour) &&
                               (cell.foreground != look.pen.foreground ||
                                cell.bold != look.pen.bold || cell.blink != look.pen.blink)) {
                        wrong = "foreground or attributes";
                    }
                    if (!wrong.empty()) {
                        wrong +=
                            " at row " + std::to_string(row) + ", column " + std::to_string(column);
                    }
                }
            }
            ASSERT_EQ(wrong, "") << "case: " << test.name << ", update " << update << "\n"
                                 << terminal.screen().picture();
            ASSERT_EQ(terminal.unknownSequences(), 0) << "case: " << test.name;
        }
    }
}

}  // namespace
