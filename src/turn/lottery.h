// SPDX-License-Identifier: GPL-3.0-or-later
// The lottery: three picks, three winning numbers, a prize by the matches.
#pragma once

#include <array>
#include <vector>

#include "console/console.h"
#include "game/game_state.h"

void playLottery(GameState& state, Console& console);

// Waits for a digit 1 to 9 not among earlierPicks and shows it on the picks' row in the column.
int readLotteryPick(Console& console, int column, const std::vector<int>& earlierPicks);

std::array<int, 3> drawWinningNumbers(Console& console);
