// SPDX-License-Identifier: GPL-3.0-or-later
// Store visits: a money problem of a kind the options allow, the answer and the verdict.
#pragma once

#include "console/console.h"
#include "game/game_state.h"
#include "game/problem_kinds.h"

struct MoneyProblem {
    ProblemKind kind = ProblemKind::Addition;
    int first = 0;   // cents, or the number of items for multiplication
    int second = 0;  // cents
    float answer = 0;
};

void visitStore(GameState& state, Console& console);
ProblemKind drawProblemKind(const GameOptions& options, Console& console);
MoneyProblem makeProblem(Console& console, ProblemKind kind);
void showProblem(const MoneyProblem& problem, Console& console);
