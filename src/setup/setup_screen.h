// The setup screen: the title header, the player count, the winning amount and problem kinds.
#pragma once

#include "console/console.h"
#include "core/game_state.h"

// Rows shared by the setup and name-entry screens.
inline constexpr int setupQuestionRow = 12;  // every question and name prompt
inline constexpr int setupMessageRow = 16;   // the "You MUST select" and range messages
inline constexpr int setupEscHintRow = 24;

// Clears the screen and draws the title, byline and date on rows 1 to 3.
void drawTitleHeader(Console& console);

// "ESC - Exit to DOS" and its trailing blanks at the given row, column 1, in colour 4 on 0.
void drawEscHint(Console& console, int row);

// Runs the whole setup screen; returns with state.options complete.
void runSetup(GameState& state, Console& console);
