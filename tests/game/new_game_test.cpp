// SPDX-License-Identifier: GPL-3.0-or-later
// The record of a new game: fresh slots, the options and names given, player 1 to move.
#include "game/new_game.h"

#include <gtest/gtest.h>

namespace {

TEST(NewGame, EverySlotStartsFreshWithTheNamesAndOptionsGiven) {
    GameOptions options;
    options.playerCount = 2;
    options.winningAmount = 37.5f;
    options.includedKinds = {true, false, true};
    const PlayerNames names{"Al", "Bo", "left over", ""};
    GameState state = newGame(options, names);
    EXPECT_EQ(state.options.playerCount, 2);
    EXPECT_FLOAT_EQ(state.options.winningAmount, 37.5f);
    EXPECT_EQ(state.options.includedKinds, options.includedKinds);
    EXPECT_EQ(state.currentPlayer, 1);
    for (int slot = 1; slot <= playerSlots; ++slot) {
        const Player& player = playerInSlot(state, slot);
        EXPECT_EQ(player.name, names[static_cast<std::size_t>(slot - 1)]) << "slot " << slot;
        EXPECT_FLOAT_EQ(player.money, startingMoney) << "slot " << slot;
        EXPECT_EQ(player.square, 1) << "slot " << slot;
        EXPECT_EQ(static_cast<unsigned char>(player.token), slotTokens[slot - 1])
            << "slot " << slot;
    }
}

TEST(NewGame, NamesOfGivesBackEverySlotsName) {
    GameState state;
    for (int slot = 1; slot <= playerSlots; ++slot) {
        playerInSlot(state, slot).name = "P" + std::to_string(slot);
    }
    EXPECT_EQ(namesOf(state), (PlayerNames{"P1", "P2", "P3", "P4"}));
}

}  // namespace
