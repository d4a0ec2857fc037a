// SPDX-License-Identifier: GPL-3.0-or-later
// The game record: options, the four player slots, whose turn it is, the dice and the stake.
#pragma once

#include <array>
#include <string>

#include "game/problem_kinds.h"

// Dollars every player starts a game with.
inline constexpr float startingMoney = 5.00f;
// Dollars needed to win unless the players type another amount.
inline constexpr float defaultWinningAmount = 100.0f;

constexpr std::array<bool, problemKindCount> everyKind() {
    std::array<bool, problemKindCount> kinds{};
    kinds.fill(true);
    return kinds;
}

struct GameOptions {
    int playerCount = 1;  // 1 to 4
    float winningAmount = defaultWinningAmount;
    std::array<bool, problemKindCount> includedKinds = everyKind();  // indexed by ProblemKind
};

inline bool& includesKind(GameOptions& options, ProblemKind kind) {
    return options.includedKinds.at(kindIndex(kind));
}
inline bool includesKind(const GameOptions& options, ProblemKind kind) {
    return options.includedKinds.at(kindIndex(kind));
}
inline bool includesAnyKind(const GameOptions& options) {
    for (bool included : options.includedKinds) {
        if (included) {
            return true;
        }
    }
    return false;
}

struct Player {
    std::string name;  // code page 437 text, 1 to 10 characters once entered
    float money = startingMoney;
    int square = 1;  // 1 to 36
    char token = ' ';
};

inline constexpr int playerSlots = 4;

struct GameState {
    GameOptions options;
    std::array<Player, playerSlots> players;  // slots 1 to 4; use playerInSlot
    int currentPlayer = 1;
    int dieOne = 1;
    int dieTwo = 1;
    float stake = 0.16f;
};

// Slot 1 to 4.
inline Player& playerInSlot(GameState& state, int slot) {
    return state.players.at(slot - 1);
}
inline const Player& playerInSlot(const GameState& state, int slot) {
    return state.players.at(slot - 1);
}
inline Player& currentPlayer(GameState& state) {
    return playerInSlot(state, state.currentPlayer);
}
inline const Player& currentPlayer(const GameState& state) {
    return playerInSlot(state, state.currentPlayer);
}

// Code page 437 tokens of slots 1 to 4: Phi, Omega, alpha, delta.
inline constexpr std::array<unsigned char, playerSlots> slotTokens{232, 234, 224, 235};
