// SPDX-License-Identifier: GPL-3.0-or-later
// The phase cycle of a run: setup, names, play, winner, and back to setup.
#pragma once

#include "console/console.h"
#include "game/game_state.h"
#include "game/lesson_record.h"

// Runs games until a way out throws ProgramExit; the lesson's record gathers every game's
// problems.
void runProgram(GameState& state, LessonRecord& lesson, Console& console);

// A new game from the options and names chosen (every slot fresh, player 1 to move), drawn,
// and counted in the lesson.
void startGame(GameState& state, LessonRecord& lesson, Console& console);
