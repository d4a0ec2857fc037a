// SPDX-License-Identifier: GPL-3.0-or-later
// Resizing at any moment redraws the whole screen from the model: the same screen comes back.
#include <gtest/gtest.h>

#include "e2e/e2e_checks.h"

namespace e2e {
namespace {

// The first 25 rows and 80 columns, text and colours, as one comparable text.
std::string gameArea(const CapturedScreen& screen) {
    std::string area;
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const CapturedCell& cell = screen.at(row, column);
            area += cell.text + "/" + std::to_string(cell.foreground) + "/" +
                    std::to_string(cell.background) + (cell.bold ? "b" : "") +
                    (cell.blink ? "k" : "") + " ";
        }
        area += "\n";
    }
    return area;
}

bool sameGameArea(TmuxSession& session, const std::string& expected) {
    return session.waitFor([&](const CapturedScreen& s) {
        return s.rows.size() >= 25 && s.rows[0].size() >= 80 && gameArea(s) == expected;
    });
}

TEST(Resize, OutAndBackMidGameLeavesTheSameScreen) {
    TmuxSession session(game());
    ASSERT_TRUE(startOnePlayerGame(session)) << session.capture().picture();
    std::string before = gameArea(session.capture());

    struct Case {
        const char* name;
        int rows;
        int columns;
    };
    const Case cases[] = {{"smaller", 20, 70}, {"one row short", 24, 80}, {"larger", 30, 100}};
    for (const auto& c : cases) {
        session.resize(c.rows, c.columns);
        if (c.rows < 25) {
            EXPECT_TRUE(session.waitFor([](const CapturedScreen& s) {
                return s.picture().find("needs a terminal of 80x25") != std::string::npos;
            })) << "case: "
                << c.name << session.capture().picture();
        } else {
            EXPECT_TRUE(sameGameArea(session, before))
                << "case: " << c.name << session.capture().picture();
        }
        session.resize(25, 80);
        EXPECT_TRUE(sameGameArea(session, before))
            << "case: " << c.name << session.capture().picture();
    }
    // The game goes on: Enter rolls the dice, and the screen changes.
    session.sendKeys({"Enter"});
    EXPECT_TRUE(session.waitFor([&](const CapturedScreen& s) { return gameArea(s) != before; }))
        << session.capture().picture();
}

TEST(Resize, AStormOfResizesEndsOnTheWholeScreen) {
    TmuxSession session(game());
    ASSERT_TRUE(startOnePlayerGame(session)) << session.capture().picture();
    std::string before = gameArea(session.capture());
    for (int i = 0; i < 12; ++i) {
        session.resize(15 + i * 3, 50 + i * 5);
    }
    session.resize(25, 80);
    EXPECT_TRUE(sameGameArea(session, before)) << session.capture().picture();
    EXPECT_FALSE(session.waitForExit(0ms).has_value());
}

}  // namespace
}  // namespace e2e
