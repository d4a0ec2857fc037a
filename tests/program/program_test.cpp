// SPDX-License-Identifier: GPL-3.0-or-later
// The phase cycle: a fresh start for every game, and a win that leads back to setup.
#include "program/program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/draw_script.h"
#include "support/screen_text.h"
#include "support/scripted_platform.h"

namespace {

void expectFreshSlots(const GameState& state, const char* when) {
    for (int slot = 1; slot <= playerSlots; ++slot) {
        const Player& player = playerInSlot(state, slot);
        EXPECT_FLOAT_EQ(player.money, 5.00f) << "case: " << when << ", slot " << slot;
        EXPECT_EQ(player.square, 1) << "case: " << when << ", slot " << slot;
        EXPECT_EQ(static_cast<unsigned char>(player.token), slotTokens[slot - 1])
            << "case: " << when << ", slot " << slot;
    }
    EXPECT_EQ(state.currentPlayer, 1) << "case: " << when;
}

TEST(ProgramTest, StartGameResetsEverySlotAndDrawsTheUsedTokens) {
    for (int count = 1; count <= 4; ++count) {
        ScriptedPlatform platform;
        Console console(platform);
        GameState state;
        LessonRecord lesson;
        state.options.playerCount = count;
        for (int slot = 1; slot <= playerSlots; ++slot) {
            Player& player = playerInSlot(state, slot);
            player.name = "P" + std::to_string(slot);
            player.money = 42.5f;
            player.square = 17;
            player.token = 'x';
        }
        state.currentPlayer = 3;
        startGame(state, lesson, console);
        const std::string players = std::to_string(count) + " players";
        expectFreshSlots(state, players.c_str());
        for (int slot = 1; slot <= playerSlots; ++slot) {
            const unsigned char shown = console.screen().at(5, 6 + slot).character;
            EXPECT_EQ(shown, slot <= count ? slotTokens[slot - 1] : ' ')
                << "case: " << players << ", slot " << slot;
        }
    }
}

// One lap with no store: two bonus rooms, the lottery, a bonus room, then past 36 to the bank.
struct ScriptedTurn {
    int dieOne;
    int dieTwo;
    const char* keys;          // after the key that rolls
    std::vector<float> draws;  // after the stake
};
const ScriptedTurn lap[] = {
    {4, 5, "", {}},
    {3, 4, "", {}},
    {1, 1, "123", {0.45f, 0.55f, 0.65f}},  // picks 1 2 3, winning numbers 4 5 6
    {5, 6, "", {}},
    {3, 4, "", {}},
};

TEST(ProgramTest, AfterAWinTheNextGameStartsAfreshFromSetup) {
    ScriptedPlatform platform;
    Console console(platform);
    GameState state;
    LessonRecord lesson;
    // Two players, a winning amount of 20, every problem kind, two names.
    platform.type("2");
    platform.type("20\r");
    platform.type("yyy");
    platform.type("Al\rBo\r");
    // Each lap is worth 3 x 0.75 + 5.00, so player 1 passes 20 on the first square of a third
    // lap; player 2 has had one turn fewer.
    const int winningTurn = 2 * 10;
    for (int turn = 0; turn <= winningTurn; ++turn) {
        const ScriptedTurn& step = lap[(turn / 2) % 5];
        platform.type("\r");
        platform.type(step.keys);
        scriptDraws(console, {face(step.dieOne), face(step.dieTwo), cents(75, stakeScale)});
        scriptDraws(console, step.draws);
    }
    platform.type("x");  // any key leaves the win screen
    // The second game: one player, the winning amount left at 100.
    platform.type("1");
    platform.type("N\r");
    platform.type("yyy");
    platform.type("Solo\r");

    EXPECT_THROW(runProgram(state, lesson, console), ScriptEnd);

    EXPECT_TRUE(console.random().scripted.empty());
    EXPECT_EQ(state.options.playerCount, 1);
    EXPECT_FLOAT_EQ(state.options.winningAmount, 100.0f);
    EXPECT_EQ(playerInSlot(state, 1).name, "Solo");
    expectFreshSlots(state, "second game");
    const Screen& screen = console.screen();
    const std::string prompt = "Solo press ENTER to roll the dice and move.     ";
    EXPECT_EQ(textAt(screen, 20, 14, static_cast<int>(prompt.size())), prompt);
    EXPECT_EQ(textAt(screen, 2, 1, 14), "Solo - $  5.00");
    EXPECT_EQ(textAt(screen, 25, 47, 7), "$100.00");
    EXPECT_EQ(screen.at(5, 7).character, slotTokens[0]);
    EXPECT_EQ(screen.at(5, 8).character, ' ');
}

}  // namespace
