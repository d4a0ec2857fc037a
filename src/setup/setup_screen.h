// The setup screen: the title header, the player count, the winning amount and problem kinds.
#pragma once

#include "console/console.h"
#include "core/game_state.h"

// Clears the screen and draws the title, byline and date on rows 1 to 3.
void drawTitleHeader(Console& console);

// "ESC - Exit to DOS" and its trailing blanks at the given row, column 1, in colour 4 on 0.
void drawEscHint(Console& console, int row);

// Runs the whole setup screen; returns with state.options complete.
void runSetup(GameState& state, Console& console);
