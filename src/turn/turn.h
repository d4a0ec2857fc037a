// SPDX-License-Identifier: GPL-3.0-or-later
// One player's turn, from the roll prompt to the hand-over, and the win screen.
#pragma once

#include "console/console.h"
#include "game/game_state.h"
#include "game/lesson_record.h"

// Returns true when the current player has won; currentPlayer then stays on the winner.
bool playTurn(GameState& state, LessonRecord& lesson, Console& console);

void showWinner(const GameState& state, Console& console);

// The turn's two draws, on their own so their fairness can be measured.
// Both dice come from one reseed.
void rollDice(GameState& state, Console& console);
// 0.16 to 0.75 dollars, each redraw with its own reseed.
float drawStake(Console& console);
