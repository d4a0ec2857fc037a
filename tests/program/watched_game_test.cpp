// SPDX-License-Identifier: GPL-3.0-or-later
// The checks that the soak and the fuzzing of whole games rely on: each must see its fault.
#include "support/watched_game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "program/program.h"
#include "support/draw_script.h"

namespace {

// Two players in the middle of a game, player 1 to move.
GameState soundState() {
    GameState state;
    state.options.playerCount = 2;
    state.options.winningAmount = 20.0f;
    for (int slot = 1; slot <= playerSlots; ++slot) {
        Player& player = playerInSlot(state, slot);
        player.name = slot <= 2 ? "P" + std::to_string(slot) : "";
        player.token = static_cast<char>(slotTokens[slot - 1]);
    }
    playerInSlot(state, 1).square = 10;
    state.stake = 0.40f;
    return state;
}

TEST(RecordFaults, SeesEachBrokenFieldOnlyWhereItCounts) {
    struct Case {
        const char* name;
        std::function<void(GameState&)> change;
        bool setupDone;
        bool inGame;
        std::size_t faults;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"sound", [](GameState&) {}, true, true, 0},
        {"money below 0", [](GameState& s) { s.players[0].money = -0.01f; }, true, true, 1},
        {"money NaN", [](GameState& s) { s.players[1].money = std::nanf(""); }, true, true, 1},
        {"money infinite", [](GameState& s) { s.players[1].money = INFINITY; }, true, true, 1},
        {"square 0", [](GameState& s) { s.players[0].square = 0; }, true, true, 1},
        {"square 37", [](GameState& s) { s.players[3].square = 37; }, true, true, 1},
        {"empty name", [](GameState& s) { s.players[1].name = ""; }, true, true, 1},
        {"11 characters", [](GameState& s) { s.players[0].name = "abcdefghijk"; }, true, true, 1},
        {"unused slot's name", [](GameState& s) { s.players[2].name = "abcdefghijk"; }, true, true, 0},
        {"wrong token", [](GameState& s) { s.players[2].token = 'x'; }, true, true, 1},
        {"current player 0", [](GameState& s) { s.currentPlayer = 0; }, true, true, 1},
        {"current player beyond the count", [](GameState& s) { s.currentPlayer = 3; }, true, true, 1},
        {"die 0", [](GameState& s) { s.dieOne = 0; }, true, true, 1},
        {"die 7", [](GameState& s) { s.dieTwo = 7; }, false, false, 1},
        {"stake 0.15", [](GameState& s) { s.stake = 0.15f; }, false, false, 1},
        {"stake 0.76", [](GameState& s) { s.stake = 0.76f; }, true, true, 1},
        {"stake not whole cents", [](GameState& s) { s.stake = 0.405f; }, true, true, 1},
        {"stake 0.75", [](GameState& s) { s.stake = 0.75f; }, true, true, 0},
        {"winning amount 19.99", [](GameState& s) { s.options.winningAmount = 19.99f; }, true, true, 1},
        {"winning amount 999", [](GameState& s) { s.options.winningAmount = 999.0f; }, true, true, 0},
        {"winning amount 1000", [](GameState& s) { s.options.winningAmount = 1000.0f; }, true, false, 1},
        {"player count 5", [](GameState& s) { s.options.playerCount = 5; }, true, false, 1},
        {"no problem kind", [](GameState& s) { s.options.includedKinds.fill(false); }, true, true, 1},
        {"no problem kind during setup", [](GameState& s) { s.options.includedKinds.fill(false); }, false, false, 0},
        {"money below 0 before the game", [](GameState& s) { s.players[0].money = -1.0f; }, true, false, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        GameState state = soundState();
        c.change(state);
        EXPECT_EQ(recordFaults(state, c.setupDone, c.inGame).size(), c.faults)
            << "case: " << c.name;
    }
}

TEST(TurnFaults, SeesMovesPaymentsAndHandOversTheRulesDoNotAllow) {
    struct Case {
        const char* name;
        int fromSquare;
        float fromMoney;
        int dieOne;
        int dieTwo;
        float toMoney;
        bool won;
        int nextPlayer;
        bool otherChanged;
        std::size_t faults;
    };
    // Stake 0.40. Square 17 is a bonus room, 19 the lottery, 1 the bank, 20 a store.
    const std::vector<Case> cases = {
        {"bonus room pays the stake", 10, 5.0f, 3, 4, 5.40f, false, 2, false, 0},
        {"bonus room paid twice", 10, 5.0f, 3, 4, 5.80f, false, 2, false, 1},
        {"lottery pays nothing", 13, 5.0f, 3, 3, 5.0f, false, 2, false, 0},
        {"lottery pays three stakes", 13, 5.0f, 3, 3, 6.20f, false, 2, false, 0},
        {"lottery pays four stakes", 13, 5.0f, 3, 3, 6.60f, false, 2, false, 1},
        {"store pays two stakes", 14, 5.0f, 3, 3, 5.80f, false, 2, false, 0},
        {"store charges a stake", 14, 5.0f, 3, 3, 4.60f, false, 2, false, 0},
        {"store charge stops at 0", 14, 0.10f, 3, 3, 0.0f, false, 2, false, 0},
        {"store pays one stake", 14, 5.0f, 3, 3, 5.40f, false, 2, false, 1},
        {"passing the bank pays 5", 30, 5.0f, 3, 4, 10.0f, false, 2, false, 0},
        {"passing the bank unpaid", 30, 5.0f, 3, 4, 5.0f, false, 2, false, 1},
        {"landing on 36 pays no 5", 29, 5.0f, 3, 4, 4.60f, false, 2, false, 0},
        {"a store that neither pays nor charges", 29, 5.0f, 3, 4, 5.0f, false, 2, false, 1},
        {"a win at the amount", 10, 19.60f, 3, 4, 20.0f, true, 1, false, 0},
        {"a win below the amount", 10, 5.0f, 3, 4, 5.40f, true, 1, false, 1},
        {"no win at the amount", 10, 19.60f, 3, 4, 20.0f, false, 2, false, 1},
        {"the turn not handed over", 10, 5.0f, 3, 4, 5.40f, false, 1, false, 1},
        {"the winner handed over", 10, 19.60f, 3, 4, 20.0f, true, 2, false, 1},
        {"another player changed", 10, 5.0f, 3, 4, 5.40f, false, 2, true, 1},
    };
    for (const Case& c : cases) {
        GameState before = soundState();
        playerInSlot(before, 1).square = c.fromSquare;
        playerInSlot(before, 1).money = c.fromMoney;
        GameState after = before;
        after.dieOne = c.dieOne;
        after.dieTwo = c.dieTwo;
        Player& mover = playerInSlot(after, 1);
        mover.square = (c.fromSquare - 1 + c.dieOne + c.dieTwo) % 36 + 1;
        mover.money = c.toMoney;
        after.currentPlayer = c.nextPlayer;
        if (c.otherChanged) {
            playerInSlot(after, 2).square = 5;
        }
        EXPECT_EQ(turnFaults(before, after, c.won).size(), c.faults) << "case: " << c.name;
    }
    GameState before = soundState();
    GameState after = before;
    after.dieOne = 3;
    after.dieTwo = 4;
    // A roll of 7 from 10 reaches 17; and the store on 18 would not pay one stake.
    playerInSlot(after, 1).square = 18;
    playerInSlot(after, 1).money = 5.40f;
    after.currentPlayer = 2;
    EXPECT_EQ(turnFaults(before, after, false).size(), 2u) << "case: a square the roll misses";
}

TEST(ScreenFaults, SeesColoursTheGameNeverUsesAndCursorsOffTheScreen) {
    struct Case {
        const char* name;
        int foreground;
        int background;
        CursorView shown;
        std::size_t faults;
    };
    const std::vector<Case> cases = {
        {"light grey", 7, 0, {}, 0},
        {"blinking magenta", 21, 0, {}, 0},
        {"yellow, cursor in the last cell", 14, 0, {25, 80, CursorShape::Underline}, 0},
        {"blue", 1, 0, {}, 1},
        {"blinking yellow", 30, 0, {}, 1},
        {"a background", 7, 1, {}, 1},
        {"cursor below the screen", 7, 0, {26, 1, CursorShape::Underline}, 1},
        {"cursor past the last column", 7, 0, {1, 81, CursorShape::HalfBlock}, 1},
    };
    for (const Case& c : cases) {
        ScriptedPlatform platform;
        Console console(platform);
        console.setColour(c.foreground, c.background);
        console.moveCursor(12, 40);
        console.printText("x");
        EXPECT_EQ(screenFaults(console, c.shown).size(), c.faults) << "case: " << c.name;
    }
}

const float highestStake = cents(75, stakeScale);

// One player, a winning amount of 20 and the name Al: three bonus rooms, the lottery and the
// bank make a lap worth 7.25, so the first turn of the third lap wins.
void scriptLaps(WatchingPlatform& platform, Console& console, int turns) {
    struct Turn {
        int dieOne;
        int dieTwo;
        const char* keys;
        std::vector<float> draws;
    };
    // clang-format off
    const Turn lap[] = {
        {4, 5, "", {}},
        {3, 4, "", {}},
        {1, 1, "123", {digit(4), digit(5), digit(6)}},
        {5, 6, "", {}},
        {3, 4, "", {}},
    };
    // clang-format on
    platform.type("120\ryyyAl\r");
    for (int turn = 0; turn < turns; ++turn) {
        const Turn& step = lap[turn % 5];
        platform.type("\r");
        platform.type(step.keys);
        scriptDraws(console, {face(step.dieOne), face(step.dieTwo), highestStake});
        scriptDraws(console, step.draws);
    }
}

TEST(WatchProgram, CountsWholeGamesAndAcceptsEachWayOut) {
    struct Case {
        const char* name;
        int turns;                 // scripted turns
        const char* after;         // keys after them
        std::vector<float> draws;  // fractions after theirs
        WatchReport expected;      // its faults are left empty
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"won, then Esc at the next player count", 11, "x\x1b", {}, {{}, 1, 11, 1, 1, true}},
        {"won, keys run out on the win screen", 11, "", {}, {{}, 1, 11, 1, 0, false}},
        {"Esc at the roll prompt", 2, "\x1b", {}, {{}, 1, 2, 0, 0, true}},
        // The third turn reaches the lottery, where Esc is no pick; the next roll prompt ends.
        {"Esc ignored in the lottery", 2, "\r\x1b" "1\x1b" "23\x1b", {face(1), face(1), highestStake, digit(4), digit(5), digit(6)}, {{}, 1, 3, 0, 0, true}},
    };
    // clang-format on
    for (const Case& c : cases) {
        WatchingPlatform platform;
        Console console(platform);
        GameState state;
        scriptLaps(platform, console, c.turns);
        platform.type(c.after);
        scriptDraws(console, c.draws);
        const WatchReport report = watchProgram(state, console, platform);
        EXPECT_TRUE(report.faults.empty())
            << "case: " << c.name << ": " << (report.faults.empty() ? "" : report.faults.front());
        EXPECT_TRUE(console.random().scripted.empty()) << "case: " << c.name;
        EXPECT_EQ(report.games, c.expected.games) << "case: " << c.name;
        EXPECT_EQ(report.turns, c.expected.turns) << "case: " << c.name;
        EXPECT_EQ(report.wins, c.expected.wins) << "case: " << c.name;
        EXPECT_EQ(report.setupsAfterWin, c.expected.setupsAfterWin) << "case: " << c.name;
        EXPECT_EQ(report.exited, c.expected.exited) << "case: " << c.name;
    }
}

TEST(WatchProgram, TellsTheWinningAmountLineFromThePromptsThatEndOnEsc) {
    struct Case {
        const char* name;
        const char* keys;
        bool exited;
    };
    const std::vector<Case> cases = {
        {"Ctrl-C, then any key", "15\x03x", true},
        {"Esc erases the line; Esc at a problem kind ends", "15\x1bN\r\x1b", true},
        {"Esc erases the line; the keys run out", "15\x1b", false},
    };
    for (const Case& c : cases) {
        WatchingPlatform platform(keysOf(c.keys));
        Console console(platform);
        GameState state;
        const WatchReport report = watchProgram(state, console, platform);
        EXPECT_TRUE(report.faults.empty())
            << "case: " << c.name << ": " << (report.faults.empty() ? "" : report.faults.front());
        EXPECT_EQ(report.exited, c.exited) << "case: " << c.name;
        EXPECT_EQ(report.games, 0) << "case: " << c.name;
    }
}

}  // namespace
