// SPDX-License-Identifier: GPL-3.0-or-later
// The record of a game about to start, made from the options and names chosen for it.
#include "game/new_game.h"

GameState newGame(const GameOptions& options, const PlayerNames& names) {
    GameState state;
    state.options = options;
    for (int slot = 1; slot <= playerSlots; ++slot) {
        Player& player = playerInSlot(state, slot);
        player.name = names[static_cast<std::size_t>(slot - 1)];
        player.money = startingMoney;
        player.square = 1;
        player.token = static_cast<char>(slotTokens[static_cast<std::size_t>(slot - 1)]);
    }
    state.currentPlayer = 1;
    return state;
}

PlayerNames namesOf(const GameState& state) {
    PlayerNames names;
    for (int slot = 1; slot <= playerSlots; ++slot) {
        names[static_cast<std::size_t>(slot - 1)] = playerInSlot(state, slot).name;
    }
    return names;
}
