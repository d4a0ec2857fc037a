// The too-small notice: the size needed and the size there is, centred and cut to fit.
#include "terminal/size_notice.h"

#include <gtest/gtest.h>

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

TEST(SizeNotice, CentredWithBothSizes) {
    auto lines = sizeNotice(24, 80);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "Pocketchanger needs a terminal of 80x25.");
    EXPECT_EQ(lines[1].text, "This one is 80x24.");
    EXPECT_EQ(lines[2].text, "Please make it larger.");
    EXPECT_EQ(lines[0].row, 11);
    EXPECT_EQ(lines[1].row, 12);
    EXPECT_EQ(lines[0].column, 21);  // 40 characters in 80 columns
    EXPECT_EQ(lines[1].column, 32);  // 18 characters
}

TEST(SizeNotice, StaysInsideTinyTerminals) {
    struct Case {
        int rows;
        int columns;
        std::size_t lineCount;
    };
    const Case cases[] = {{1, 10, 1}, {2, 30, 2}, {3, 5, 3}, {10, 1, 3}, {0, 20, 0}};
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
