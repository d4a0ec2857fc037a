// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of how libvterm's screen is read: glyphs, colour numbers, the cursor and what it does
// not know, as the checks of our writer rely on them.
#include "harness/vterm.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int any = -2;  // a colour the case does not check

struct FeedCase {
    const char* name;
    const char* bytes;
    int row;
    int column;
    const char* text;  // expected from (row, column)
    int foreground = any;
    int background = any;
    bool blink = false;
    int cursorRow = 0;  // 0: not checked
    int cursorColumn = 0;
};

const FeedCase feedCases[] = {
    {"cursor position, then text", "\x1b[3;5Hab", 3, 5, "ab", any, any, false, 3, 7},
    {"column and row addressing", "\x1b[7d\x1b[9Gz", 7, 9, "z", any, any, false, 7, 10},
    {"relative moves", "\x1b[5;5H\x1b[2A\x1b[3C\x1b[B\x1b[D!", 4, 7, "!"},
    {"bright red on black", "\x1b[91m\x1b[40mX", 1, 1, "X", 9, 0},
    {"the 256-colour form", "\x1b[38;5;12;48;5;0mY", 1, 1, "Y", 12, 0},
    {"a reset gives the defaults back", "\x1b[33;44m\x1b(B\x1b[mB", 1, 1, "B", -1, -1},
    {"blinking", "\x1b[5m\x1b[35mA", 1, 1, "A", 5, any, true},
    {"a pending wrap at column 80", "\x1b[1;80HXY", 2, 1, "Y", any, any, false, 2, 2},
    {"the wrap is pending, not made", "\x1b[1;80HX", 1, 80, "X", any, any, false, 1, 80},
    {"erase in line takes the background", "\x1b[44m\x1b[2K", 1, 40, " ", any, 4},
    {"erase characters", "abcdef\x1b[1;2H\x1b[3X", 1, 1, "a   ef"},
    {"delete characters", "abcdef\x1b[1;2H\x1b[2P", 1, 1, "adef  "},
    {"repeat the last glyph", "x\x1b[4b", 1, 1, "xxxxx "},
    {"UTF-8 box characters", "\xe2\x94\x80\xe2\x94\x82", 1, 1, "\u2500\u2502"},
    {"the line-drawing set", "\x1b(0qx\x1b(Bq", 1, 1, "\u2500\u2502q"},
    {"backspace and carriage return", "abc\x08\x08X\rY", 1, 1, "YXc"},
    {"a title string is skipped", "\x1b]0;title\x07Z", 1, 1, "Z "},
    {"leaving the alternate screen shows the main one", "main\x1b[?1049hALT\x1b[?1049l", 1, 1,
     "main"},
    {"a line feed at the foot of the region scrolls it", "\x1b[2;3r\x1b[3;1Hz\n", 2, 1, "z"},
    {"a broken UTF-8 sequence shows a replacement", "\xe2\x94Q", 1, 1, "\ufffdQ"},
};

TEST(Vterm, FeedsAsXtermShowsThem) {
    for (const FeedCase& c : feedCases) {
        Vterm terminal;
        terminal.feed(c.bytes);
        const VtScreen& screen = terminal.screen();
        std::string expected = c.text;
        // The expected text is UTF-8; compare as many cells as it has characters.
        int cells = 0;
        for (unsigned char byte : expected) {
            cells += (byte & 0xc0) != 0x80 ? 1 : 0;
        }
        EXPECT_EQ(screen.textAt(c.row, c.column, cells), expected) << "case: " << c.name;
        const VtCell& cell = screen.at(c.row, c.column);
        if (c.foreground != any) {
            EXPECT_EQ(cell.foreground, c.foreground) << "case: " << c.name;
        }
        if (c.background != any) {
            EXPECT_EQ(cell.background, c.background) << "case: " << c.name;
        }
        EXPECT_EQ(cell.blink, c.blink) << "case: " << c.name;
        if (c.cursorRow != 0) {
            EXPECT_EQ(screen.cursor.row, c.cursorRow) << "case: " << c.name;
            EXPECT_EQ(screen.cursor.column, c.cursorColumn) << "case: " << c.name;
        }
        EXPECT_EQ(terminal.unknownSequences(), 0) << "case: " << c.name;
    }
}

TEST(Vterm, SequencesSplitAcrossReadsAreJoined) {
    Vterm whole;
    whole.feed("\x1b[2;3H\x1b[91m\xe2\x94\x80");
    Vterm split;
    for (char c : std::string("\x1b[2;3H\x1b[91m\xe2\x94\x80")) {
        split.feed(std::string(1, c));
    }
    EXPECT_EQ(split.screen().textAt(2, 3, 1), "\u2500");
    EXPECT_EQ(split.screen().at(2, 3), whole.screen().at(2, 3));
}

TEST(Vterm, CountsWhatItDoesNotKnow) {
    Vterm terminal;
    // The title stack of xterm's smcup and the Linux console's cursor shape are known to
    // change no cell; a printer command is not.
    terminal.feed("\x1b[?1049h\x1b[22;0;0t\x1b[?1c\x1b[5i\x1b[12;1Hok\x1b[?0c\x1b[23;0;0t");
    EXPECT_EQ(terminal.unknownSequences(), 1);
    EXPECT_EQ(terminal.screen().textAt(12, 1, 2), "ok");
}

TEST(Vterm, ChangeCountsOnlyWhatAViewerSees) {
    struct ChangeCase {
        const char* name;
        const char* before;
        const char* after;
        int cells;
        int glyphBytes;
    };
    const ChangeCase cases[] = {
        {"nothing", "\x1b[40m ", "\x1b[40m ", 0, 0},
        {"a blank in another foreground", "\x1b[37;40m ", "\x1b[91;40m ", 0, 0},
        {"a blank on another background", "\x1b[40m ", "\x1b[44m ", 1, 1},
        {"a letter in another foreground", "\x1b[37;40mx", "\x1b[91;40mx", 1, 1},
        {"a box character", "", "\xe2\x94\x80", 1, 3},
        {"two letters and a box character", "ab", "cd\xe2\x94\x82", 3, 5},
    };
    for (const ChangeCase& c : cases) {
        Vterm before;
        Vterm after;
        before.feed(c.before);
        after.feed(c.after);
        ScreenChange change = changeBetween(before.screen(), after.screen());
        EXPECT_EQ(change.cells, c.cells) << "case: " << c.name;
        EXPECT_EQ(change.glyphBytes, c.glyphBytes) << "case: " << c.name;
    }
}

}  // namespace
