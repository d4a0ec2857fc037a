// SPDX-License-Identifier: GPL-3.0-or-later
// The title header: its three texts at their places and colours over a cleared screen.
#include "screen_parts/title_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_run.h"
#include "support/screen_text.h"

namespace {

TEST(TitleHeader, DrawsTitleBylineAndDateAtTheirPlacesAndColours) {
    ScreenRun run;
    run.platform.clock = LocalTime{2027, 3, 4, 1000.0};
    drawTitleHeader(run.console);

    struct Case {
        const char* name;
        int row;
        int column;
        std::string text;
        int colour;
    };
    const std::vector<Case> cases = {
        {"title", 1, 33, "Pocketchanger", 3},
        {"byline", 2, 30, "by Quorvin Ashtrell", 6},
        {"date", 3, 35, "03-04-2027", 2},
    };
    for (const Case& c : cases) {
        int length = static_cast<int>(c.text.size());
        EXPECT_EQ(textAt(run.screen(), c.row, c.column, length), c.text) << "case: " << c.name;
        EXPECT_TRUE(runHasColour(run.screen(), c.row, c.column, length, c.colour))
            << "case: " << c.name;
        EXPECT_EQ(textAt(run.screen(), c.row, 1, c.column - 1), std::string(c.column - 1, ' '))
            << "case: " << c.name;
    }
    // The rest of the screen is cleared in the title's colour.
    EXPECT_TRUE(runHasColour(run.screen(), 10, 1, 80, 3));
    // The byline comes last: its line end leaves the cursor at the start of row 3.
    EXPECT_EQ(run.console.cursorRow(), 3);
    EXPECT_EQ(run.console.cursorColumn(), 1);
}

TEST(TitleHeader, ClearsWhatWasOnTheScreen) {
    ScreenRun run;
    fillRow(run.console, 20, 'X', 5);
    drawTitleHeader(run.console);
    EXPECT_EQ(rowText(run.screen(), 20), std::string(80, ' '));
    EXPECT_TRUE(runHasColour(run.screen(), 20, 1, 80, 3));
}

}  // namespace
