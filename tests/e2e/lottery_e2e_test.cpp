// SPDX-License-Identifier: GPL-3.0-or-later
// Bonus rooms and the lottery in tmux, reached by real turns: what they show, ignore and pay.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "board/board.h"
#include "e2e/e2e_checks.h"
#include "e2e/turn_checks.h"

namespace e2e {
namespace {

constexpr int pickRow = 14;
// A turn stops on a given square about once in 36 turns; these bounds leave a chance of the order
// of one in a million of missing one.
constexpr int bonusTurnBound = 600;
constexpr int lotteryTurnBound = 500;

GameSetup longGame() {
    GameSetup setup;
    setup.winningAmount = "999";
    return setup;
}

// The inside of the message box on a row, columns 41 to 59.
std::string boxRow(const ScreenView& screen, int row) {
    return screen.text(row, 41, 19);
}

TEST(BonusRoom, EachOfTheThreePaysTheStakeItShows) {
    TmuxSession session(game());
    ASSERT_TRUE(beginGame(session.driver(), longGame())) << session.capture().picture();
    GameBot bot(session.driver(), longGame());
    std::set<int> visited;
    while (visited.size() < 3) {
        auto turn =
            bot.playUntil([](const TurnRecord& t) { return placeOf(t.to) == Place::BonusRoom; },
                          bonusTurnBound - bot.turnsPlayed());
        ASSERT_TRUE(turn) << "only squares " << ::testing::PrintToString(visited) << " within "
                          << bonusTurnBound << " turns" << session.capture().picture();
        std::string square = "case: square " + std::to_string(turn->to);
        visited.insert(turn->to);
        EXPECT_TRUE(movedAsRolled(*turn)) << square;
        EXPECT_TRUE(announcedPlace(bot, *turn)) << square;
        EXPECT_EQ(turn->waiting, Waiting::Roll) << square << ": a bonus room waits for nothing";
        auto stake = bonusShown(turn->after);
        ASSERT_TRUE(stake) << square << turn->after.picture();
        EXPECT_EQ(boxRow(turn->after, 11), "    BONUS ROOM     ") << square;
        EXPECT_EQ(boxRow(turn->after, 12), std::string(19, ' ')) << square;
        EXPECT_EQ(boxRow(turn->after, 13), "   You win " + dollarsText(*stake, 1) + "   ")
            << square;
        for (int row = 14; row <= 18; ++row) {
            EXPECT_EQ(boxRow(turn->after, row), std::string(19, ' ')) << square << " row " << row;
        }
        EXPECT_TRUE(paidAsExpected(bot, *turn, turn->after)) << square;
    }
    EXPECT_EQ(visited, (std::set<int>{10, 17, 30}));
}

// Sends keys that must be ignored, then the pick, and waits until the pick shows.
::testing::AssertionResult pick(TmuxSession& session, const std::vector<std::string>& ignored,
                                int value, int column, const std::string& row) {
    for (const std::string& key : ignored) {
        if (key == "Escape") {
            sendLoneEscape(session.driver());
        } else {
            session.sendKeys({key});
        }
    }
    session.sendKeys({std::to_string(value)});
    auto shown = waitForSteady(
        session.driver(), [&](const ScreenView& screen) { return boxRow(screen, pickRow) == row; });
    if (!shown) {
        return ::testing::AssertionFailure()
               << "row 14 does not read \"" << row << "\"" << session.capture().picture();
    }
    return showsText(*shown, pickRow, column, std::to_string(value), cga::lightRed);
}

TEST(Lottery, IgnoresStrayKeysShowsThePicksAndPaysPerMatch) {
    TmuxSession session(game());
    ASSERT_TRUE(beginGame(session.driver(), longGame())) << session.capture().picture();
    GameBot bot(session.driver(), longGame());
    auto turn = bot.playUntil([](const TurnRecord& t) { return t.waiting == Waiting::Lottery; },
                              lotteryTurnBound);
    ASSERT_TRUE(turn) << "no lottery within " << lotteryTurnBound << " turns"
                      << session.capture().picture();
    EXPECT_EQ(turn->to, 19);
    EXPECT_TRUE(movedAsRolled(*turn));
    EXPECT_TRUE(announcedPlace(bot, *turn));
    const ScreenView& waiting = turn->after;
    EXPECT_FALSE(session.cursor().visible) << "the picks are read with no cursor";
    EXPECT_EQ(boxRow(waiting, 11), "   THE LOTTERY!    ");
    EXPECT_EQ(boxRow(waiting, 12), "Enter 3 numbers to ");
    EXPECT_EQ(boxRow(waiting, 13), "play:              ");
    for (int row = 14; row <= 18; ++row) {
        EXPECT_EQ(boxRow(waiting, row), std::string(19, ' ')) << "case: row " << row;
    }

    // Esc, 0, letters, Enter, repeats and extended keys wait on for the same pick.
    ASSERT_TRUE(pick(session, {"Escape", "0", "Left", "Up", "F1", "a", "Space", "Enter"}, 5, 43,
                     "  5                "));
    ASSERT_TRUE(pick(session, {"5", "Escape", "0", "Right", "Down", "F5", "Home"}, 3, 46,
                     "  5  3             "));
    session.sendKeys({"3", "5"});
    sendLoneEscape(session.driver());
    session.sendKeys({"0", "PPage", "DC", "8"});
    auto end = bot.waitForTurnEnd(
        [](const ScreenView& screen) { return lotteryMatchesShown(screen).has_value(); });
    ASSERT_TRUE(end) << session.capture().picture();
    EXPECT_EQ(boxRow(*end, pickRow), "  5  3  8          ");
    EXPECT_TRUE(showsText(*end, pickRow, 49, "8", cga::lightRed));
    for (int row = 11; row <= 13; ++row) {
        EXPECT_EQ(boxRow(*end, row), boxRow(waiting, row)) << "case: row " << row;
    }
    EXPECT_EQ(boxRow(*end, 15), std::string(19, ' '));
    EXPECT_TRUE(showsText(*end, 16, 41, "Winning numbers are", cga::white));

    std::vector<int> winning;
    for (int column : {43, 46, 49}) {
        std::string digit = end->text(17, column, 1);
        ASSERT_TRUE(digit >= "1" && digit <= "9") << "case: column " << column << end->picture();
        EXPECT_TRUE(showsText(*end, 17, column, digit, cga::white)) << "case: column " << column;
        winning.push_back(std::stoi(digit));
    }
    EXPECT_EQ(std::set<int>(winning.begin(), winning.end()).size(), 3u) << "three different";
    EXPECT_EQ(boxRow(*end, 17), "  " + std::to_string(winning[0]) + "  " +
                                    std::to_string(winning[1]) + "  " + std::to_string(winning[2]) +
                                    "          ");

    int matches = 0;
    for (int chosen : {5, 3, 8}) {
        matches += std::count(winning.begin(), winning.end(), chosen) > 0 ? 1 : 0;
    }
    EXPECT_EQ(lotteryMatchesShown(*end), matches);
    if (matches == 0) {
        EXPECT_TRUE(showsText(*end, 18, 48, "Sorry", cga::white));
        EXPECT_EQ(boxRow(*end, 18), "       Sorry       ");
    } else {
        const char* places[] = {"", "3rd", "2nd", "1st"};
        std::string message = std::string("YOU WON ") + places[matches] + " PLACE!";
        EXPECT_TRUE(showsText(*end, 18, 42, message, cga::magenta, true));
        EXPECT_EQ(boxRow(*end, 18), " " + message);
    }
    EXPECT_TRUE(paidAsExpected(bot, *turn, *end));
}

}  // namespace
}  // namespace e2e
