// The game record: options, the four player slots, whose turn it is, the dice and the stake.
#pragma once

#include <array>
#include <string>

struct GameOptions {
    int playerCount = 1;           // 1 to 4
    float winningAmount = 100.0f;  // dollars
    bool includeAddition = true;
    bool includeSubtraction = true;
    bool includeMultiplication = true;
};

struct Player {
    std::string name;  // code page 437 text, 1 to 10 characters once entered
    float money = 5.00f;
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

// Code page 437 tokens of slots 1 to 4: Phi, Omega, alpha, delta.
inline constexpr std::array<unsigned char, playerSlots> slotTokens{232, 234, 224, 235};
