// SPDX-License-Identifier: GPL-3.0-or-later
// Real turns in tmux: rolls, clockwise moves, the bank, the order of players, and a win.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "e2e/e2e_checks.h"
#include "e2e/turn_checks.h"

namespace e2e {
namespace {

// Not only Enter rolls: letters, digits, blanks and extended keys do too.
const std::array<std::string, 10> rollKeys{"Enter", "a",  "Space",  "5", "Tab",
                                           "F2",    "Up", "BSpace", "z", "M-x"};

TEST(Turns, ThreePlayersInOrderUntilEachHasPassedTheBank) {
    TmuxSession session(game());
    GameSetup setup;
    setup.players = 3;
    setup.winningAmount = "999";
    // Names of different lengths: each prompt line must wipe what a longer one left.
    setup.names = {"Ann", "Bartholome", "Cy"};
    ASSERT_TRUE(beginGame(session.driver(), setup)) << session.capture().picture();
    GameBot bot(session.driver(), setup);
    std::set<int> passed;
    constexpr int turnBound = 3 * 12;  // twelve turns each carry every token past square 36
    for (int played = 0; played < turnBound && passed.size() < 3; ++played) {
        int slot = played % 3 + 1;
        ASSERT_EQ(bot.currentSlot(), slot) << "case: turn " << played;
        if (played == 0) {
            EXPECT_FALSE(session.cursor().visible) << "the roll prompt shows no cursor";
        }
        auto turn = bot.roll(rollKeys[played % rollKeys.size()]);
        ASSERT_TRUE(turn) << "case: turn " << played << " rolled with "
                          << rollKeys[played % rollKeys.size()] << session.capture().picture();
        EXPECT_TRUE(showsPromptLine(turn->before, rollPrompt(setup.names[slot - 1])))
            << "case: turn " << played;
        EXPECT_TRUE(movedAsRolled(*turn)) << "case: turn " << played;
        EXPECT_TRUE(announcedPlace(bot, *turn)) << "case: turn " << played;
        auto end = bot.finishTurn(*turn);
        ASSERT_TRUE(end) << "case: turn " << played << session.capture().picture();
        EXPECT_TRUE(paidAsExpected(bot, *turn, *end)) << "case: turn " << played;
        if (turn->passedBank()) {
            passed.insert(slot);
        }
    }
    EXPECT_EQ(passed.size(), 3u) << "every player passes square 36 within twelve turns";
}

// Plays one player's turns, rolling with `key`, until the win screen shows.
std::optional<ScreenView> playToWin(TmuxSession& session, const GameSetup& setup,
                                    const std::string& key) {
    GameBot bot(session.driver(), setup);
    std::optional<ScreenView> end;
    constexpr int turnBound = 60;  // right answers and the bank reach 20.00 in far fewer
    for (int played = 0; played < turnBound; ++played) {
        auto turn = bot.roll(key);
        EXPECT_TRUE(turn) << "case: turn " << played << session.capture().picture();
        if (!turn) {
            return std::nullopt;
        }
        EXPECT_TRUE(movedAsRolled(*turn)) << "case: turn " << played;
        EXPECT_TRUE(announcedPlace(bot, *turn)) << "case: turn " << played;
        end = bot.finishTurn(*turn);
        EXPECT_TRUE(end) << "case: turn " << played << session.capture().picture();
        if (!end) {
            return std::nullopt;
        }
        EXPECT_TRUE(paidAsExpected(bot, *turn, *end)) << "case: turn " << played;
        auto money = bot.money(*end, 1);
        EXPECT_TRUE(money) << end->picture();
        bool won = end->text(12, 43, 15) == "CONGRATULATIONS";
        // The game ends when the money first reaches the winning amount; at exactly 20.00 on the
        // screen the single-precision sum may fall either side.
        EXPECT_TRUE(money && (won ? *money >= 2000 : *money <= 2000))
            << "case: turn " << played << end->picture();
        if (won) {
            return end;
        }
    }
    ADD_FAILURE() << "no win within " << turnBound << " turns" << session.capture().picture();
    return std::nullopt;
}

TEST(Turns, OnePlayerWinsAtTwentyAndAnyKeyStartsAFreshGame) {
    TmuxSession session(game());
    GameSetup setup;
    setup.winningAmount = "20";
    ASSERT_TRUE(beginGame(session.driver(), setup)) << session.capture().picture();
    std::optional<ScreenView> end = playToWin(session, setup, "Enter");
    ASSERT_TRUE(end) << session.capture().picture();

    const ScreenView& screen = *end;
    EXPECT_FALSE(session.cursor().visible);
    EXPECT_TRUE(showsText(screen, 12, 43, "CONGRATULATIONS", cga::magenta, true));
    EXPECT_TRUE(showsText(screen, 13, 43, "Ann", cga::magenta, true));
    EXPECT_TRUE(showsText(screen, 15, 43, "You have won the", cga::white));
    EXPECT_TRUE(showsText(screen, 16, 43, "game!", cga::white));
    EXPECT_TRUE(showsText(screen, 18, 43, "Press ENTER", cga::white));
    const std::array<std::string, 8> box{
        "                   ", "  CONGRATULATIONS  ", "  Ann              ", "                   ",
        "  You have won the ", "  game!            ", "                   ", "  Press ENTER      ",
    };
    for (int row = 11; row <= 18; ++row) {
        EXPECT_EQ(screen.text(row, 41, 19), box[row - 11]) << "case: box row " << row;
    }
    EXPECT_TRUE(showsBlanks(screen, 20, 14, 52)) << "the prompt line is cleared";

    // Esc is any key here: it does not end the program.
    sendLoneEscape(session.driver());
    ASSERT_TRUE(waitForSetup(session)) << session.capture().picture();
    EXPECT_FALSE(session.waitForExit(0ms).has_value());

    GameSetup next;
    next.players = 2;
    next.names = {"Cy", "Dee"};
    ASSERT_TRUE(beginGame(session.driver(), next)) << session.capture().picture();
    CapturedScreen fresh = session.capture();
    EXPECT_TRUE(showsText(fresh, 2, 1, "Cy - $  5.00", cga::yellow));
    EXPECT_TRUE(showsText(fresh, 2, 67, "Dee - $  5.00", cga::yellow));
    EXPECT_TRUE(showsText(fresh, 5, 7, "ΦΩ", cga::white));
    EXPECT_TRUE(showsBlanks(fresh, 5, 9, 3));
    for (int slot = 1; slot <= 2; ++slot) {
        EXPECT_EQ(tokenSquare(fresh, slot), 1) << "case: slot " << slot;
    }
    EXPECT_TRUE(showsText(fresh, 25, 26, "Money needed to win: $100.00", cga::yellow));
    EXPECT_TRUE(showsBlanks(fresh, 21, 14, 40)) << "nothing of the last verdict is left";
}

// Alt with a letter is an extended key: it rolls, and it leaves the win screen, not the game.
TEST(Turns, AltKeysRollAndLeaveTheWinScreen) {
    TmuxSession session(game());
    GameSetup setup;
    setup.winningAmount = "20";
    ASSERT_TRUE(beginGame(session.driver(), setup)) << session.capture().picture();
    ASSERT_TRUE(playToWin(session, setup, "M-x")) << session.capture().picture();
    session.sendKeys({"M-x"});
    ASSERT_TRUE(waitForSetup(session)) << session.capture().picture();
    EXPECT_FALSE(session.waitForExit(0ms).has_value());
}

TEST(Turns, EscAtTheRollPromptEndsWithStatusZero) {
    TmuxSession session(game());
    ASSERT_TRUE(beginGame(session.driver(), GameSetup{})) << session.capture().picture();
    session.sendKeys({"Escape"});
    EXPECT_TRUE(endedCleanly(session));
}

}  // namespace
}  // namespace e2e
