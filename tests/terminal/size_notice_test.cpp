// SPDX-License-Identifier: GPL-3.0-or-later
// The too-small notice: the size needed, the size there is and the way out, centred and cut to fit.
#include "terminal/size_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SizeNotice, Fits) {
    struct Case {
        int rows;
        int columns;
        bool fits;
    };
    const Case cases[] = {{25, 80, true},  {24, 80, false}, {25, 79, false},
                          {50, 200, true}, {0, 0, false},   {80, 25, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(terminalFitsScreen(c.rows, c.columns), c.fits)
            << "case: " << c.columns << "x" << c.rows;
    }
}

TEST(SizeNotice, CentredWithBothSizesAndTheWayOut) {
    auto lines = sizeNotice(24, 80);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "Pocketchanger needs a terminal of 80x25.");
    EXPECT_EQ(lines[1].text, "This one is 80x24.");
    EXPECT_EQ(lines[2].text, "Please make it larger.");
    EXPECT_EQ(lines[3].text, "Press Esc or Ctrl-C to leave.");
    EXPECT_EQ(lines[0].row, 11);
    EXPECT_EQ(lines[3].row, 14);
    EXPECT_EQ(lines[0].column, 21);  // 40 characters in 80 columns
    EXPECT_EQ(lines[1].column, 32);  // 18 characters
    EXPECT_EQ(lines[3].column, 26);  // 29 characters
}

// With too few rows for every line, the way out is the last to go, then the size needed.
TEST(SizeNotice, FewRowsKeepTheWayOutFirst) {
    struct Case {
        int rows;
        std::vector<std::string> starts;
    };
    const Case cases[] = {
        {1, {"Press Esc"}},
        {2, {"Pocketchanger needs", "Press Esc"}},
        {3, {"Pocketchanger needs", "This one is", "Press Esc"}},
        {4, {"Pocketchanger needs", "This one is", "Please make", "Press Esc"}},
    };
    for (const auto& c : cases) {
        auto lines = sizeNotice(c.rows, 80);
        ASSERT_EQ(lines.size(), c.starts.size()) << "case: " << c.rows << " rows";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text.rfind(c.starts[i], 0), 0u)
                << "case: " << c.rows << " rows, line " << i << ": " << lines[i].text;
            EXPECT_EQ(lines[i].row, static_cast<int>(i) + 1) << "case: " << c.rows << " rows";
        }
    }
}

TEST(SizeNotice, EscAndCtrlCLeaveOtherKeysDoNot) {
    struct Case {
        const char* name;
        KeyPress key;
        bool leaves;
    };
    const Case cases[] = {
        {"Esc", KeyPress(1, keycode::escape), true},
        {"Ctrl-C", KeyPress(1, keycode::ctrlC), true},
        {"q", "q", false},
        {"Enter", KeyPress(1, keycode::enter), false},
        {"scan code 27", KeyPress{'\0', keycode::escape}, false},
        {"Ctrl-Break", KeyPress{'\0', static_cast<char>(scan::ctrlBreak)}, false},
        {"none", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(leavesFromNotice(c.key), c.leaves) << "case: " << c.name;
    }
}

TEST(SizeNotice, StaysInsideTinyTerminals) {
    struct Case {
        int rows;
        int columns;
        std::size_t lineCount;
    };
    const Case cases[] = {{1, 10, 1}, {2, 30, 2}, {3, 5, 3}, {10, 1, 4}, {0, 20, 0}};
    for (const auto& c : cases) {
        auto lines = sizeNotice(c.rows, c.columns);
        EXPECT_EQ(lines.size(), c.lineCount) << "case: " << c.columns << "x" << c.rows;
        for (const auto& line : lines) {
            EXPECT_GE(line.row, 1) << "case: " << c.columns << "x" << c.rows;
            EXPECT_LE(line.row, c.rows) << "case: " << c.columns << "x" << c.rows;
            EXPECT_GE(line.column, 1) << "case: " << c.columns << "x" << c.rows;
            EXPECT_LE(line.column - 1 + static_cast<int>(line.text.size()), c.columns)
                << "case: " << c.columns << "x" << c.rows;
        }
    }
}

}  // namespace
