// SPDX-License-Identifier: GPL-3.0-or-later
// Name entry in tmux: the prompts, typing and editing a name, the default and the cut, and Esc.
#include <gtest/gtest.h>

#include <thread>

#include "e2e/e2e_checks.h"

namespace e2e {
namespace {

constexpr int nameRow = 12;
constexpr int nameColumn = 35;

// The name field from its column to the end of the cleared part of the row.
std::string field(const ScreenView& screen) {
    return screen.text(nameRow, nameColumn, 78 - nameColumn + 1);
}

std::string padded(const std::string& text) {
    return text + std::string(78 - nameColumn + 1 - text.size(), ' ');
}

bool fieldShows(TmuxSession& session, const std::string& text) {
    return waitForSteady(session.driver(),
                         [&](const ScreenView& s) { return field(s) == padded(text); })
        .has_value();
}

TEST(NameEntry, ThreePlayersTwoTypedNamesAndADefault) {
    TmuxSession session(game());
    GameSetup setup;
    setup.players = 3;
    ASSERT_TRUE(answerSetup(session.driver(), setup)) << session.capture().picture();
    CapturedScreen screen = session.capture();
    EXPECT_TRUE(showsText(screen, nameRow, 1, namePrompt(1), cga::lightRed));
    EXPECT_EQ(field(screen), padded("")) << screen.picture();
    EXPECT_TRUE(showsText(screen, 24, 1, "ESC - Exit to DOS", cga::red));
    for (int row = 4; row <= 23; ++row) {
        if (row != nameRow) {
            EXPECT_TRUE(showsBlanks(screen, row, 1, 80)) << "case: row " << row;
        }
    }

    // A first blank is dropped: "B" lands in the name's first column.
    session.sendKeys({"Space"});
    session.sendText("B");
    ASSERT_TRUE(session.waitFor([](const CapturedScreen& s) {
        return s.text(nameRow, nameColumn, 2) == "B " || s.text(nameRow, nameColumn, 2) == " B";
    })) << session.capture().picture();
    EXPECT_TRUE(fieldShows(session, "B")) << session.capture().picture();

    // Backspace takes the last character and the redraw wipes its cell.
    session.sendText("obx");
    ASSERT_TRUE(fieldShows(session, "Bobx")) << session.capture().picture();
    session.sendKeys({"BSpace"});
    ASSERT_TRUE(fieldShows(session, "Bob")) << session.capture().picture();

    // Cursor, editing, function and Alt keys add nothing and take nothing away.
    session.sendKeys({"Left", "Right", "Up", "Down", "Home", "End", "IC", "DC", "PPage", "NPage",
                      "F1", "F5", "F10", "F12", "M-x", "M-1"});
    session.sendText("by");
    ASSERT_TRUE(session.waitFor([](const CapturedScreen& s) {
        return field(s).find('y') != std::string::npos;
    })) << session.capture().picture();
    ASSERT_TRUE(fieldShows(session, "Bobby")) << session.capture().picture();
    EXPECT_TRUE(showsText(session.capture(), nameRow, nameColumn, "Bobby", cga::grey));
    EXPECT_FALSE(session.cursor().visible) << "only the line editor shows a cursor";

    session.sendKeys({"Enter"});
    ASSERT_TRUE(session.waitForText(nameRow, 1, namePrompt(2))) << session.capture().picture();
    screen = session.capture();
    EXPECT_TRUE(showsText(screen, nameRow, 1, namePrompt(2), cga::lightRed));
    EXPECT_EQ(field(screen), padded("")) << "the first name is gone" << screen.picture();

    // Enter on an empty field: the default name.
    session.sendKeys({"Enter"});
    ASSERT_TRUE(session.waitForText(nameRow, 1, namePrompt(3))) << session.capture().picture();

    // Nothing limits the name while it is typed; the finished one is cut to 10 characters.
    session.sendText("Alexander the Great");
    ASSERT_TRUE(fieldShows(session, "Alexander the Great")) << session.capture().picture();
    session.sendKeys({"Enter"});
    auto board = waitForSteady(session.driver(), [](const ScreenView& s) {
        return s.text(20, 14, cellCount(rollPrompt("Bobby"))) == rollPrompt("Bobby");
    });
    ASSERT_TRUE(board) << session.capture().picture();
    EXPECT_TRUE(showsText(*board, 2, 1, "Bobby - $  5.00", cga::yellow));
    EXPECT_TRUE(showsText(*board, 2, 62, "Player 2 - $  5.00", cga::yellow));
    EXPECT_TRUE(showsText(*board, 3, 1, "Alexander  - $  5.00", cga::yellow));
    EXPECT_TRUE(showsText(*board, 12, 21, " - Bobby", cga::lightRed));
    EXPECT_TRUE(showsText(*board, 13, 21, " - Player 2", cga::lightRed));
    EXPECT_TRUE(showsText(*board, 14, 21, " - Alexander ", cga::lightRed));
    EXPECT_TRUE(showsBlanks(*board, 14, 34, 6)) << "nothing of the rest of the typed name";
}

TEST(NameEntry, EscInTheSecondFieldEndsWithStatusZero) {
    TmuxSession session(game());
    GameSetup setup;
    setup.players = 2;
    ASSERT_TRUE(answerSetup(session.driver(), setup)) << session.capture().picture();
    session.sendText("Ann");
    session.sendKeys({"Enter"});
    ASSERT_TRUE(session.waitForText(nameRow, 1, namePrompt(2))) << session.capture().picture();
    session.sendText("Bo");
    ASSERT_TRUE(fieldShows(session, "Bo")) << session.capture().picture();
    session.sendKeys({"Escape"});
    EXPECT_TRUE(endedCleanly(session));
}

// Over ssh the rest of an arrow may come a round trip after its Esc: the game waits for it
// there, so the arrow stays an arrow and the game goes on with nothing typed.
TEST(NameEntry, OverSshAnArrowSplitAfterItsEscIsAnArrow) {
    Launch launch = game();
    launch.environment.push_back("SSH_CONNECTION=192.0.2.7 50522 192.0.2.1 22");
    TmuxSession session(launch);
    ASSERT_TRUE(answerSetup(session.driver(), GameSetup{})) << session.capture().picture();
    session.sendText("Bob");
    ASSERT_TRUE(fieldShows(session, "Bob")) << session.capture().picture();
    session.sendBytes("\x1b");
    std::this_thread::sleep_for(100ms);
    session.sendBytes("[D");
    session.sendText("x");
    EXPECT_TRUE(fieldShows(session, "Bobx")) << session.capture().picture();
    EXPECT_FALSE(session.waitForExit(300ms).has_value()) << "the Esc of the arrow ended the game";
}

}  // namespace
}  // namespace e2e
