// The game screen: the board frame, status lines, dice, legend, message box and tokens.
#pragma once

#include "console/console.h"
#include "core/game_state.h"

void drawGameScreen(GameState& state, Console& console);
void drawStatusLines(GameState& state, Console& console);
void drawToken(GameState& state, Console& console, int slot);
void eraseToken(GameState& state, Console& console, int slot);
