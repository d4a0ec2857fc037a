// SPDX-License-Identifier: GPL-3.0-or-later
// Store visits: a money problem of a kind the options allow, the answer and the verdict.
#pragma once

#include "console/console.h"
#include "game/game_state.h"
#include "game/lesson_record.h"
#include "game/problem_kinds.h"

struct MoneyProblem {
    ProblemKind kind = ProblemKind::Addition;
    int first = 0;   // cents, or the number of items for multiplication
    int second = 0;  // cents
    float answer = 0;
};

// Poses a problem, judges the answer and pays the verdict; the problem, the answer and the time
// taken join the lesson's record.
void visitStore(GameState& state, LessonRecord& lesson, Console& console);
ProblemKind drawProblemKind(const GameOptions& options, Console& console);
MoneyProblem makeProblem(Console& console, ProblemKind kind);
void showProblem(const MoneyProblem& problem, Console& console);
