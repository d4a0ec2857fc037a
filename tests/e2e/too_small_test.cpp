// SPDX-License-Identifier: GPL-3.0-or-later
// A terminal smaller than 80x25 shows a notice instead of the game, with its way out, and the
// game resumes whole.
#include <gtest/gtest.h>

#include "e2e/e2e_checks.h"

namespace e2e {
namespace {

bool showsNotice(const CapturedScreen& screen, const std::string& size) {
    std::string all = screen.picture();
    return all.find("Pocketchanger needs a terminal of 80x25.") != std::string::npos &&
           all.find("This one is " + size + ".") != std::string::npos;
}

TEST(TooSmall, NoticeThenTheGameOnceLargeEnough) {
    Launch launch = game();
    launch.rows = 24;
    TmuxSession session(launch);
    ASSERT_TRUE(session.waitFor([](const CapturedScreen& s) { return showsNotice(s, "80x24"); }))
        << session.capture().picture();
    CapturedScreen notice = session.capture();
    EXPECT_EQ(notice.text(11, 21, 40), "Pocketchanger needs a terminal of 80x25.")
        << notice.picture();
    EXPECT_EQ(notice.text(12, 32, 18), "This one is 80x24.") << notice.picture();
    EXPECT_EQ(notice.text(14, 26, 29), "Press Esc or Ctrl-C to leave.") << notice.picture();
    EXPECT_EQ(notice.rowText(1).find("Pocketchanger "), std::string::npos) << notice.picture();

    // Keys other than the ways out wait and do not act on the game, not even a player count.
    session.sendKeys({"2"});
    session.sendText("yq");
    session.sendKeys({"Enter", "Space", "F1", "M-x"});
    EXPECT_FALSE(session.waitForExit(500ms).has_value()) << "a key left from the notice";

    session.resize(25, 80);
    ASSERT_TRUE(waitForSetup(session)) << session.capture().picture();
    CapturedScreen screen = session.capture();
    EXPECT_EQ(screen.text(1, 33, 13), "Pocketchanger") << screen.picture();
    EXPECT_EQ(screen.text(24, 1, 17), "ESC - Exit to DOS") << screen.picture();
    EXPECT_EQ(screen.picture().find("needs a terminal"), std::string::npos) << screen.picture();

    // Still at the player count: 2 was not taken, and the game goes on from there.
    session.sendKeys({"1"});
    EXPECT_TRUE(session.waitForText(questionRow, 1, "What would you like the winning score"))
        << session.capture().picture();
}

// Esc and Ctrl-C leave from the notice as they do from the game, at 80x24 and at any smaller
// size, with the terminal given back.
TEST(TooSmall, EscAndCtrlCLeaveFromTheNotice) {
    struct Case {
        const char* key;
        int rows;
        int columns;
    };
    const Case cases[] = {{"Escape", 24, 80}, {"C-c", 24, 80}, {"Escape", 3, 30}, {"C-c", 3, 79}};
    for (const auto& c : cases) {
        std::string name =
            std::string(c.key) + " at " + std::to_string(c.columns) + "x" + std::to_string(c.rows);
        Launch launch = game();
        launch.rows = c.rows;
        launch.columns = c.columns;
        TmuxSession session(launch);
        ASSERT_TRUE(session.waitFor([](const CapturedScreen& s) {
            return s.picture().find("Press Esc") != std::string::npos;
        })) << "case: "
            << name << session.capture().picture();
        session.sendKeys({c.key});
        EXPECT_TRUE(endedCleanly(session)) << "case: " << name;
    }
}

TEST(TooSmall, EverySmallerSizeShowsItsOwnSize) {
    struct Case {
        int rows;
        int columns;
        std::string size;
    };
    const Case cases[] = {{25, 79, "79x25"}, {10, 40, "40x10"}, {30, 60, "60x30"}};
    for (const auto& c : cases) {
        Launch launch = game();
        launch.rows = c.rows;
        launch.columns = c.columns;
        TmuxSession session(launch);
        EXPECT_TRUE(session.waitFor([&](const CapturedScreen& s) {
            return s.picture().find("This one is " + c.size + ".") != std::string::npos;
        })) << "case: "
            << c.size << session.capture().picture();
    }
}

// A larger terminal shows the screen at its top left, on black all over.
TEST(TooSmall, LargerTerminalShowsTheScreenTopLeftOnBlack) {
    Launch launch = game();
    launch.rows = 30;
    launch.columns = 100;
    TmuxSession session(launch);
    ASSERT_TRUE(waitForSetup(session)) << session.capture().picture();
    CapturedScreen screen = session.capture();
    EXPECT_EQ(screen.text(1, 33, 13), "Pocketchanger");
    for (int row = 1; row <= 30; ++row) {
        for (int column = 1; column <= 100; ++column) {
            if (row > 25 || column > 80) {
                ASSERT_EQ(screen.at(row, column).text, " ") << "case: " << row << "," << column;
                ASSERT_EQ(screen.at(row, column).background, 0) << "case: " << row << "," << column;
            }
        }
    }
}

}  // namespace
}  // namespace e2e
