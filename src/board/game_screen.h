// SPDX-License-Identifier: GPL-3.0-or-later
// The game screen: the board frame, status lines, dice, legend, message box and tokens.
#pragma once

#include "console/console.h"
#include "game/game_state.h"

void drawGameScreen(const GameState& state, Console& console);
void drawStatusLines(const GameState& state, Console& console);
void drawToken(const GameState& state, Console& console, int slot);
void eraseToken(const GameState& state, Console& console, int slot);
