// SPDX-License-Identifier: GPL-3.0-or-later
// One turn: the roll, the dice, the move and the bank, the stake, the square, the win test.
#include "turn/turn.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/game_screen.h"
#include "console/console.h"
#include "program/program.h"
#include "support/draw_script.h"
#include "support/screen_text.h"
#include "support/scripted_platform.h"

namespace {

class TurnTest : public testing::Test {
  protected:
    void seat(std::vector<std::string> names) {
        state.options.playerCount = static_cast<int>(names.size());
        for (int slot = 1; slot <= static_cast<int>(names.size()); ++slot) {
            playerInSlot(state, slot).name = names[slot - 1];
        }
        startGame(state, lesson, console);
    }
    // The current player's roll, a key to roll it, and the stake.
    void scriptRoll(int dieOne, int dieTwo, int stakeCents = 50) {
        platform.type("\r");
        scriptDraws(console, {face(dieOne), face(dieTwo), cents(stakeCents, stakeScale)});
    }
    // Empty when the keys ran out inside the turn.
    std::optional<bool> turn() {
        try {
            return playTurn(state, lesson, console);
        } catch (const ScriptEnd&) {
            return std::nullopt;
        }
    }
    void fill(int row, int column, int length) {
        console.setColour(7, 0);
        console.moveCursor(row, column);
        console.printText(std::string(length, 'X'));
    }
    Player& player(int slot) { return playerInSlot(state, slot); }
    std::string text(int row, int column, int length) const {
        return textAt(console.screen(), row, column, length);
    }

    ScriptedPlatform platform;
    Console console{platform};
    GameState state;
    LessonRecord lesson;
};

TEST_F(TurnTest, MovesClockwiseAndPaysOnlyForGoingBeyondTheLastSquare) {
    struct Case {
        const char* name;
        int from;
        int dieOne;
        int dieTwo;
        int to;
        float money;        // after the move, before any store answer
        const char* place;  // announced at row 13, or none for the bonus room and lottery
        int placeColumn;
        bool finishes;  // false when the square waits for keys that never come
    };
    // clang-format off
    const Case cases[] = {
        {"from 30 a 7 lands on the bank", 30, 3, 4, 1, 10.00f, "Bank", 49, true},
        {"from 35 a 2 lands on the bank", 35, 1, 1, 1, 10.00f, "Bank", 49, true},
        {"from 29 a 7 stops on 36 and pays nothing", 29, 3, 4, 36, 5.00f, "Water Company", 44, false},
        {"from 25 an 11 stops on 36", 25, 5, 6, 36, 5.00f, "Water Company", 44, false},
        {"from 36 a 2 goes beyond it", 36, 1, 1, 2, 10.00f, "Toy Store", 46, false},
        {"from 1 a 12", 1, 6, 6, 13, 5.00f, "Toy Store", 46, false},
        {"from 34 a 4 reaches square 2", 34, 2, 2, 2, 10.00f, "Toy Store", 46, false},
        {"from 1 a 9 reaches a bonus room", 1, 4, 5, 10, 5.50f, nullptr, 0, true},
        {"from 13 a 6 reaches the lottery", 13, 3, 3, 19, 5.00f, nullptr, 0, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        platform.keys.clear();
        seat({"Zed"});
        player(1).square = c.from;
        drawToken(state, console, 1);
        scriptRoll(c.dieOne, c.dieTwo);
        const std::optional<bool> won = turn();
        EXPECT_EQ(won.has_value(), c.finishes) << "case: " << c.name;
        EXPECT_EQ(player(1).square, c.to) << "case: " << c.name;
        EXPECT_FLOAT_EQ(player(1).money, c.money) << "case: " << c.name;
        EXPECT_EQ(console.screen().at(9, 27).character, '0' + c.dieOne) << "case: " << c.name;
        EXPECT_EQ(console.screen().at(9, 52).character, '0' + c.dieTwo) << "case: " << c.name;
        EXPECT_TRUE(runHasColour(console.screen(), 9, 26, 3, 15)) << "case: " << c.name;
        const Cell& token = console.screen().at(squareRow(c.to), tokenColumn(c.to, 1));
        EXPECT_EQ(token.character, slotTokens[0]) << "case: " << c.name;
        EXPECT_EQ(token.foreground, 15) << "case: " << c.name;
        EXPECT_EQ(console.screen().at(squareRow(c.from), tokenColumn(c.from, 1)).character, ' ')
            << "case: " << c.name;
        if (c.place != nullptr) {
            EXPECT_EQ(text(11, 42, 3), "Zed") << "case: " << c.name;
            EXPECT_TRUE(runHasColour(console.screen(), 11, 42, 3, 12)) << "case: " << c.name;
            EXPECT_EQ(text(12, 43, 14), "You are in the") << "case: " << c.name;
            EXPECT_TRUE(runHasColour(console.screen(), 12, 43, 14, 15)) << "case: " << c.name;
            const std::string place = c.place;
            const int length = static_cast<int>(place.size());
            EXPECT_EQ(text(13, c.placeColumn, length), place) << "case: " << c.name;
            EXPECT_TRUE(runHasColour(console.screen(), 13, c.placeColumn, length, 13))
                << "case: " << c.name;
        } else {
            EXPECT_NE(text(11, 42, 3), "Zed") << "case: " << c.name;
            EXPECT_NE(text(12, 43, 14), "You are in the") << "case: " << c.name;
        }
    }
}

TEST_F(TurnTest, TheBankPosesNoProblem) {
    seat({"Zed"});
    player(1).square = 30;
    for (int row = 11; row <= 18; ++row) {
        fill(row, 41, 20);
    }
    scriptRoll(3, 4);
    ASSERT_EQ(turn(), std::optional<bool>(false));
    EXPECT_EQ(platform.keysRead, 1);
    EXPECT_EQ(text(13, 41, 20), "        Bank       X");
    for (int row = 14; row <= 18; ++row) {
        // Only columns 41 to 59 are cleared at the roll; column 60 keeps what it had.
        EXPECT_EQ(text(row, 41, 20), std::string(19, ' ') + "X") << "case: row " << row;
    }
    EXPECT_EQ(text(2, 1, 15), "Zed - $ 10.00  ");
}

TEST_F(TurnTest, DiceComeFromOneReseedAndEachStakeDrawFromItsOwn) {
    struct Case {
        const char* name;
        std::vector<float> stakeDraws;
        float stake;
    };
    const Case cases[] = {
        {"lowest stake first time", {cents(16, stakeScale)}, 0.16f},
        {"highest stake first time", {cents(75, stakeScale)}, 0.75f},
        {"below, above, then inside",
         {cents(15, stakeScale), cents(76, stakeScale), cents(40, stakeScale)},
         0.40f},
        {"zero and 99 drawn again", {0.0f, cents(99, stakeScale), cents(16, stakeScale)}, 0.16f},
    };
    for (const Case& c : cases) {
        seat({"Zed"});
        player(1).square = 30;
        platform.type("\r");
        scriptDraws(console, {face(3), face(4)});
        scriptDraws(console, c.stakeDraws);
        const double before = platform.clock.secondsSinceMidnight;
        ASSERT_EQ(turn(), std::optional<bool>(false)) << "case: " << c.name;
        EXPECT_FLOAT_EQ(state.stake, c.stake) << "case: " << c.name;
        EXPECT_TRUE(console.random().scripted.empty()) << "case: " << c.name;
        EXPECT_EQ(clockReadingsSince(platform, before), 1 + static_cast<int>(c.stakeDraws.size()))
            << "case: " << c.name;
    }
}

TEST_F(TurnTest, DieFacesFromTheWholeRangeOfFractions) {
    struct Case {
        float first;
        float second;
        int dieOne;
        int dieTwo;
    };
    const Case cases[] = {
        {0.0f, 0.99999994f, 1, 6},
        {0.99999994f, 0.0f, 6, 1},
        {face(2), face(5), 2, 5},
    };
    for (const Case& c : cases) {
        seat({"Zed"});
        // Start where the total lands on the bank, so the turn finishes.
        player(1).square = 37 - (c.dieOne + c.dieTwo);
        platform.type("\r");
        scriptDraws(console, {c.first, c.second, cents(50, stakeScale)});
        ASSERT_EQ(turn(), std::optional<bool>(false)) << "case: " << c.dieOne << c.dieTwo;
        EXPECT_EQ(state.dieOne, c.dieOne) << "case: " << c.dieOne << c.dieTwo;
        EXPECT_EQ(state.dieTwo, c.dieTwo) << "case: " << c.dieOne << c.dieTwo;
        EXPECT_EQ(player(1).square, 1) << "case: " << c.dieOne << c.dieTwo;
    }
}

TEST_F(TurnTest, PlayersTakeTurnsInOrder) {
    struct Case {
        std::vector<std::string> names;
        std::vector<int> order;
    };
    const Case cases[] = {
        {{"Solo"}, {1, 1, 1, 1}},
        {{"Ann", "Ben", "Cat"}, {1, 2, 3, 1, 2, 3, 1}},
        {{"Ann", "Ben"}, {1, 2, 1, 2}},
        {{"Ann", "Ben", "Cat", "Dan"}, {1, 2, 3, 4, 1}},
    };
    for (const Case& c : cases) {
        const int count = static_cast<int>(c.names.size());
        seat(c.names);
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            for (int slot = 1; slot <= count; ++slot) {
                player(slot).square = 30;
            }
            scriptRoll(3, 4);
            ASSERT_EQ(turn(), std::optional<bool>(false)) << "case: " << count << " players";
            int moved = 0;
            for (int slot = 1; slot <= count; ++slot) {
                if (player(slot).square == 1) {
                    EXPECT_EQ(moved, 0) << "case: " << count << " players, turn " << i;
                    moved = slot;
                }
            }
            EXPECT_EQ(moved, c.order[i]) << "case: " << count << " players, turn " << i;
            const std::string& name = c.names[c.order[i] - 1];
            EXPECT_EQ(text(20, 14, static_cast<int>(name.size()) + 1), name + ",")
                << "case: " << count << " players, turn " << i;
        }
    }
}

TEST_F(TurnTest, WinTestComesAfterTheSquareAndUsesAtLeast) {
    struct Case {
        const char* name;
        int current;
        float money;
        int from;
        int dieOne;
        int dieTwo;
        std::vector<float> squareDraws;  // after the stake
        std::string answer;
        bool wins;
        float moneyAfter;
    };
    // clang-format off
    const Case cases[] = {
        {"the bank's pay reaches the amount exactly", 2, 95.0f, 30, 3, 4, {}, "", true, 100.0f},
        {"a cent short", 2, 94.99f, 30, 3, 4, {}, "", false, 99.99f},
        {"beyond the amount", 1, 99.0f, 30, 3, 4, {}, "", true, 104.0f},
        {"the bonus room's pay counts", 1, 99.5f, 1, 4, 5, {}, "", true, 100.0f},
        // 1.00 + 2.00 asked; the wrong answer's charge comes before the test.
        {"a store charge after the bank's pay", 1, 95.0f, 35, 1, 2, {digit(1), cents(100), cents(200)}, "9\r", false, 99.5f},
        {"a store pay after the bank's pay", 1, 94.0f, 35, 1, 2, {digit(1), cents(100), cents(200)}, "3\r", true, 100.0f},
    };
    // clang-format on
    for (const Case& c : cases) {
        includesKind(state.options, ProblemKind::Subtraction) = false;
        includesKind(state.options, ProblemKind::Multiplication) = false;
        seat({"Ann", "Ben"});
        state.currentPlayer = c.current;
        player(c.current).money = c.money;
        player(c.current).square = c.from;
        scriptRoll(c.dieOne, c.dieTwo, 50);
        scriptDraws(console, c.squareDraws);
        platform.type(c.answer);
        ASSERT_EQ(turn(), std::optional<bool>(c.wins)) << "case: " << c.name;
        EXPECT_NEAR(player(c.current).money, c.moneyAfter, 0.001f) << "case: " << c.name;
        EXPECT_EQ(state.currentPlayer, c.wins ? c.current : 3 - c.current) << "case: " << c.name;
    }
}

TEST_F(TurnTest, RollPromptOverwritesTheLastResult) {
    struct Case {
        std::string name;
        std::string before;  // the previous player's roll result
    };
    const Case cases[] = {
        {"Al", "Abcdefghij, you rolled a total of 12" + std::string(14, ' ')},
        {"Abcdefghij", "Al, you rolled a total of  7" + std::string(14, ' ')},
    };
    for (const Case& c : cases) {
        seat({c.name});
        fill(20, 14, 67);
        console.moveCursor(20, 14);
        console.printText(c.before);
        ASSERT_EQ(turn(), std::nullopt) << "case: " << c.name;
        const std::string prompt = c.name + " press ENTER to roll the dice and move.     ";
        const int length = static_cast<int>(prompt.size());
        EXPECT_EQ(text(20, 14, length), prompt) << "case: " << c.name;
        EXPECT_TRUE(runHasColour(console.screen(), 20, 14, length, 15)) << "case: " << c.name;
        // What the prompt does not reach keeps the earlier line.
        const std::string rest = (c.before + std::string(67, 'X')).substr(length, 3);
        EXPECT_EQ(text(20, 14 + length, 3), rest) << "case: " << c.name;
    }
}

TEST_F(TurnTest, RollResultOverwritesThePromptAndClearsTheResultLine) {
    struct Case {
        std::string name;
        int dieOne;
        int dieTwo;
        std::string result;
    };
    const Case cases[] = {
        {"Al", 3, 4, "Al, you rolled a total of  7"},
        {"Abcdefghij", 6, 6, "Abcdefghij, you rolled a total of 12"},
    };
    for (const Case& c : cases) {
        seat({c.name});
        player(1).square = 37 - (c.dieOne + c.dieTwo);
        fill(20, 14, 67);
        fill(21, 1, 80);
        scriptRoll(c.dieOne, c.dieTwo);
        ASSERT_EQ(turn(), std::optional<bool>(false)) << "case: " << c.name;
        // The result and its 14 blanks, four blanks left of the prompt, then the old line.
        EXPECT_EQ(text(20, 14, static_cast<int>(c.result.size()) + 21),
                  c.result + std::string(18, ' ') + "XXX")
            << "case: " << c.name;
        EXPECT_TRUE(runHasColour(console.screen(), 20, 14, static_cast<int>(c.result.size()), 15))
            << "case: " << c.name;
        EXPECT_EQ(text(21, 13, 42), "X" + std::string(40, ' ') + "X") << "case: " << c.name;
        EXPECT_TRUE(runHasColour(console.screen(), 21, 14, 40, 7)) << "case: " << c.name;
    }
}

TEST_F(TurnTest, AnyKeyRollsAndEscEnds) {
    const KeyPress rolls[] = {"\r",
                              "a",
                              " ",
                              "\x03",
                              extendedKey(scan::f1),
                              KeyPress(2, '\0'),
                              extendedKey(scan::altZ + 1),
                              extendedKey(scan::alt0)};
    for (const KeyPress& key : rolls) {
        seat({"Zed"});
        player(1).square = 30;
        platform.press(key);
        scriptDraws(console, {face(3), face(4), cents(50, stakeScale)});
        EXPECT_EQ(turn(), std::optional<bool>(false))
            << "case: key " << static_cast<int>(key.back());
        EXPECT_EQ(player(1).square, 1) << "case: key " << static_cast<int>(key.back());
    }
}

TEST_F(TurnTest, EscAtTheRollPromptClearsTheScreenAndExits) {
    seat({"Zed", "Amy"});
    platform.press("\x1b");
    std::optional<int> status;
    try {
        playTurn(state, lesson, console);
    } catch (const ProgramExit& exit) {
        status = exit.status;
    }
    ASSERT_EQ(status, std::optional<int>(0));
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(rowText(console.screen(), row), std::string(80, ' ')) << "case: row " << row;
        EXPECT_TRUE(runHasColour(console.screen(), row, 1, 80, 7)) << "case: row " << row;
    }
    EXPECT_EQ(player(1).square, 1);
}

TEST_F(TurnTest, WinScreen) {
    const KeyPress keys[] = {"\r", "\x1b", "x", extendedKey(scan::f1), extendedKey(scan::altZ + 1)};
    for (const KeyPress& key : keys) {
        seat({"Ann", "Bernadette"});
        state.currentPlayer = 2;
        for (int row = 11; row <= 21; ++row) {
            fill(row, 41, 20);
        }
        fill(20, 14, 67);
        fill(21, 14, 67);
        platform.press(key);
        ASSERT_NO_THROW(showWinner(state, console)) << "case: key " << static_cast<int>(key.back());
        EXPECT_TRUE(platform.keys.empty()) << "case: key " << static_cast<int>(key.back());
        struct Line {
            int row;
            std::string text;  // columns 41 to 60
            int column;        // the printed run and its colour
            int length;
            int foreground;
            bool blink;
        };
        const std::string cleared = std::string(19, ' ') + "X";
        const Line lines[] = {
            {11, cleared, 41, 19, 7, false},
            {12, "  CONGRATULATIONS  X", 43, 15, 5, true},
            {13, "  Bernadette       X", 43, 10, 5, true},
            {14, cleared, 41, 19, 7, false},
            {15, "  You have won the X", 43, 16, 15, false},
            {16, "  game!            X", 43, 5, 15, false},
            {17, cleared, 41, 19, 7, false},
            {18, "  Press ENTER      X", 43, 11, 15, false},
        };
        for (const Line& line : lines) {
            EXPECT_EQ(text(line.row, 41, 20), line.text)
                << "case: row " << line.row << ", key " << static_cast<int>(key.back());
            EXPECT_TRUE(runHasColour(console.screen(), line.row, line.column, line.length,
                                     line.foreground, 0, line.blink))
                << "case: row " << line.row << ", key " << static_cast<int>(key.back());
        }
        EXPECT_EQ(text(20, 13, 54), " " + std::string(52, ' ') + "X");
        EXPECT_EQ(text(21, 14, 67), std::string(67, 'X'));
    }
}

}  // namespace
