// SPDX-License-Identifier: GPL-3.0-or-later
// The phase cycle of a run: setup, names, play, winner, and back to setup.
#pragma once

#include "console/console.h"
#include "game/game_state.h"

// Runs games until a way out throws ProgramExit.
void runProgram(GameState& state, Console& console);

// A new game from the options and names chosen (every slot fresh, player 1 to move), drawn.
void startGame(GameState& state, Console& console);
