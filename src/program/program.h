// The phase cycle of a run: setup, names, play, winner, and back to setup.
#pragma once

#include "console/console.h"
#include "game/game_state.h"

// Runs games until a way out throws ProgramExit.
void runProgram(GameState& state, Console& console);

// Resets all four slots, draws the game screen and gives the first turn to player 1.
void startGame(GameState& state, Console& console);
