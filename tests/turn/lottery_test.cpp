// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the lottery: picks, ignored keys, winning numbers and the prize.
#include "turn/lottery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/keys.h"
#include "support/draw_script.h"
#include "support/screen_text.h"
#include "support/scripted_platform.h"
#include "support/turn_fixture.h"

namespace {

const std::string blankBox(19, ' ');

// Columns 41 to 59 of a row holding three numbers at columns 43, 46 and 49.
std::string numbersRow(const std::vector<int>& numbers) {
    std::string row(19, ' ');
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        row[2 + 3 * i] = static_cast<char>('0' + numbers[i]);
    }
    return row;
}

// Keys that never make a pick.
const std::vector<std::pair<const char*, KeyPress>> ignoredKeys{
    {"Esc", KeyPress(1, keycode::escape)},
    {"Enter", KeyPress(1, keycode::enter)},
    {"Tab", KeyPress(1, keycode::tab)},
    {"Backspace", KeyPress(1, keycode::backspace)},
    {"Ctrl-C", KeyPress(1, keycode::ctrlC)},
    {"0", KeyPress("0")},
    {"blank", KeyPress(" ")},
    {"letter", KeyPress("a")},
    {"E", KeyPress("E")},
    {"point", KeyPress(".")},
    {"minus", KeyPress("-")},
    {"plus", KeyPress("+")},
    {"ampersand", KeyPress("&")},
    {"Up", extendedKey(scan::up)},
    {"Down", extendedKey(scan::down)},
    {"Left", extendedKey(scan::left)},
    {"Right", extendedKey(scan::right)},
    {"F1", extendedKey(scan::f1)},
    {"F10", extendedKey(scan::f10)},
    {"F11", extendedKey(scan::f11)},
    {"F12", extendedKey(scan::f12)},
    {"Ctrl-Break", extendedKey(scan::ctrlBreak)},
    {"Alt-N, whose scan code is the code of 1", extendedKey('1')},
    {"Alt-1", extendedKey(scan::alt1)},
    {"Alt-Q", extendedKey(scan::altQ)},
};

using LotteryTest = TurnFixture;

TEST_F(LotteryTest, EveryKeyButAnUnusedDigitIsIgnored) {
    for (const auto& [name, key] : ignoredKeys) {
        ScriptedPlatform keys({key, KeyPress("7")});
        Console fresh{keys};
        EXPECT_EQ(readLotteryPick(fresh, 46, {}), 7) << "case: " << name;
        EXPECT_EQ(keys.keysRead, 2) << "case: " << name;
        EXPECT_EQ(textAt(fresh.screen(), 14, 41, 19), "     7             ") << "case: " << name;
        EXPECT_TRUE(runHasColour(fresh.screen(), 14, 46, 1, 12)) << "case: " << name;
        EXPECT_EQ(keys.bells, 0) << "case: " << name;
    }
}

TEST_F(LotteryTest, AnIgnoredKeyLeavesThePickWaiting) {
    for (const auto& [name, key] : ignoredKeys) {
        ScriptedPlatform keys({key});
        Console fresh{keys};
        EXPECT_THROW(readLotteryPick(fresh, 49, {1, 2}), ScriptEnd) << "case: " << name;
        EXPECT_EQ(textAt(fresh.screen(), 14, 41, 19), blankBox) << "case: " << name;
        EXPECT_EQ(fresh.cursorRow(), 14) << "case: " << name;
        EXPECT_EQ(fresh.cursorColumn(), 49) << "case: " << name;
        EXPECT_EQ(fresh.foreground(), 0) << "case: " << name;
        EXPECT_EQ(fresh.background(), 0) << "case: " << name;
    }
}

TEST_F(LotteryTest, EarlierPicksAreIgnored) {
    struct Case {
        const char* name;
        std::vector<int> earlier;
        std::string typed;
        int expected;
        int keysRead;
    };
    const std::vector<Case> cases{
        {"first pick takes any digit", {}, "9", 9, 1},
        {"second pick skips the first", {4}, "442", 2, 3},
        {"third pick skips both", {4, 7}, "47742", 2, 5},
        {"third pick skips both, then 0", {1, 9}, "91013", 3, 5},
    };
    for (const Case& c : cases) {
        ScriptedPlatform keys(keysOf(c.typed));
        Console fresh{keys};
        EXPECT_EQ(readLotteryPick(fresh, 49, c.earlier), c.expected) << "case: " << c.name;
        EXPECT_EQ(keys.keysRead, c.keysRead) << "case: " << c.name;
        EXPECT_EQ(fresh.screen().at(14, 49).character, '0' + c.expected) << "case: " << c.name;
    }
}

TEST_F(LotteryTest, RepeatsZeroAndOtherKeysAreSkippedAtEveryPick) {
    platform.keys = {KeyPress("5"), KeyPress("5"),         KeyPress(1, keycode::escape),
                     KeyPress("3"), extendedKey(scan::up), KeyPress("0"),
                     KeyPress("3"), extendedKey(scan::f1), KeyPress("5"),
                     KeyPress("8")};
    scriptDraws(console, digits({5, 3, 8}));
    playLottery(state, console);
    EXPECT_EQ(textAt(console.screen(), 14, 41, 19), numbersRow({5, 3, 8}));
    EXPECT_TRUE(runHasColour(console.screen(), 14, 43, 1, 12));
    EXPECT_TRUE(runHasColour(console.screen(), 14, 46, 1, 12));
    EXPECT_TRUE(runHasColour(console.screen(), 14, 49, 1, 12));
    EXPECT_TRUE(platform.keys.empty());
    EXPECT_EQ(textAt(console.screen(), 18, 42, 18), "YOU WON 1st PLACE!");
}

TEST_F(LotteryTest, PrizeByTheNumberOfMatches) {
    struct Case {
        const char* name;
        std::string picks;
        std::vector<int> winning;
        const char* row18;  // columns 41 to 59
        int messageColumn;
        int messageLength;
        int foreground;
        bool blink;
        float money;
    };
    // clang-format off
    const std::vector<Case> cases{
        {"three matches in another order", "123", {3, 1, 2}, " YOU WON 1st PLACE!", 42, 18, 5, true, 5.75f},
        {"two matches", "123", {2, 9, 1}, " YOU WON 2nd PLACE!", 42, 18, 5, true, 5.50f},
        {"one match", "456", {6, 7, 8}, " YOU WON 3rd PLACE!", 42, 18, 5, true, 5.25f},
        {"one match on the first pick", "912", {4, 3, 9}, " YOU WON 3rd PLACE!", 42, 18, 5, true, 5.25f},
        {"no match", "123", {4, 5, 6}, "       Sorry       ", 48, 5, 15, false, 5.00f},
    };
    // clang-format on
    for (const Case& c : cases) {
        ScriptedPlatform keys(keysOf(c.picks));
        Console fresh{keys};
        currentPlayer(state).money = 5.00f;
        scriptDraws(fresh, digits(c.winning));
        playLottery(state, fresh);
        const Screen& screen = fresh.screen();

        EXPECT_EQ(currentPlayer(state).money, c.money) << "case: " << c.name;
        EXPECT_EQ(state.stake, 0.25f) << "case: " << c.name;
        EXPECT_EQ(textAt(screen, 18, 41, 19), c.row18) << "case: " << c.name;
        EXPECT_TRUE(
            runHasColour(screen, 18, c.messageColumn, c.messageLength, c.foreground, 0, c.blink))
            << "case: " << c.name;
        EXPECT_EQ(textAt(screen, 17, 41, 19), numbersRow(c.winning)) << "case: " << c.name;
        for (int column : {43, 46, 49}) {
            EXPECT_TRUE(runHasColour(screen, 17, column, 1, 15)) << "case: " << c.name;
        }
        const std::vector<int> picks{c.picks[0] - '0', c.picks[1] - '0', c.picks[2] - '0'};
        EXPECT_EQ(textAt(screen, 14, 41, 19), numbersRow(picks)) << "case: " << c.name;
        EXPECT_TRUE(fresh.random().scripted.empty()) << "case: " << c.name;
    }
}

TEST_F(LotteryTest, MessageBoxTexts) {
    platform.type("123");
    scriptDraws(console, digits({7, 8, 9}));
    playLottery(state, console);
    struct Line {
        int row;
        const char* text;  // columns 41 to 59
        int column;
        int length;
        int foreground;
    };
    // clang-format off
    const std::vector<Line> lines{
        {11, "   THE LOTTERY!    ", 44, 12, 15},
        {12, "Enter 3 numbers to ", 41, 18, 7},
        {13, "play:              ", 41, 5, 7},
        {15, "                   ", 41, 19, 7},
        {16, "Winning numbers are", 41, 19, 15},
        {18, "       Sorry       ", 48, 5, 15},
    };
    // clang-format on
    const Screen& screen = console.screen();
    for (const Line& line : lines) {
        EXPECT_EQ(textAt(screen, line.row, 41, 19), line.text) << "case: row " << line.row;
        EXPECT_TRUE(runHasColour(screen, line.row, line.column, line.length, line.foreground))
            << "case: row " << line.row;
    }
    EXPECT_EQ(console.cursorRow(), 19);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(LotteryTest, WinningNumbersAreRedrawnUntilThreeDifferentDigits) {
    struct Case {
        const char* name;
        std::vector<int> draws;
        std::array<int, 3> expected;
    };
    const std::vector<Case> cases{
        {"no redraw", {4, 5, 6}, {4, 5, 6}},
        {"0 and repeats drawn again", {0, 3, 3, 9, 0, 9, 3, 1}, {3, 9, 1}},
        {"repeat of the first at the third", {7, 7, 7, 0, 2, 2, 7, 5}, {7, 2, 5}},
        {"0 at every number", {0, 1, 0, 2, 0, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        scriptDraws(console, digits(c.draws));
        const double start = platform.clock.secondsSinceMidnight;
        EXPECT_EQ(drawWinningNumbers(console), c.expected) << "case: " << c.name;
        EXPECT_TRUE(console.random().scripted.empty()) << "case: " << c.name;
        EXPECT_EQ(clockReadingsSince(platform, start), static_cast<int>(c.draws.size()))
            << "case: " << c.name << " (one reseed per draw and redraw)";
        console.random().scripted.clear();
    }
}

TEST_F(LotteryTest, WinningNumbersAreAlwaysThreeDifferentDigits) {
    for (int i = 0; i < 500; ++i) {
        std::array<int, 3> winning = drawWinningNumbers(console);
        for (int number : winning) {
            ASSERT_GE(number, 1) << "draw " << i;
            ASSERT_LE(number, 9) << "draw " << i;
        }
        std::sort(winning.begin(), winning.end());
        ASSERT_TRUE(std::adjacent_find(winning.begin(), winning.end()) == winning.end())
            << "draw " << i;
    }
}

}  // namespace
