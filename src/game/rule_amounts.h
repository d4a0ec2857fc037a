// SPDX-License-Identifier: GPL-3.0-or-later
// What the rules pay and ask: the dice, the stake, the prizes, the bank, the winning range.
#pragma once

#include <array>
#include <cstddef>

#include "game/draw_range.h"

inline constexpr int diceCount = 2;
inline constexpr int dieFaces = 6;

// Each turn's stake in cents, 0.16 to 0.75 dollars.
inline constexpr DrawRange stakeCents{100, 16, 75};

// Passing beyond the last square pays this, in dollars.
inline constexpr float bankPayment = 5.00f;

// What a square pays or costs, in stakes.
inline constexpr int rightAnswerStakes = 2;
inline constexpr int wrongAnswerStakes = 1;
inline constexpr int bonusRoomStakes = 1;

// The lottery: three different numbers from 1 to 9, on both sides.
inline constexpr int lotteryPicks = 3;
inline constexpr DrawRange lotteryNumber{10, 1, 9};
// Stakes paid, indexed by how many picks are among the winning numbers.
inline constexpr std::array<int, lotteryPicks + 1> lotteryPrizeStakes{0, 1, 2, 3};

// The winning amounts a player may type, in dollars.
inline constexpr int lowestWinningAmount = 20;
inline constexpr int highestWinningAmount = 999;

// A player's name is cut to this many characters.
inline constexpr std::size_t longestName = 10;
