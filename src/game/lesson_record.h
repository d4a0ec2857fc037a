// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's record: every store problem posed over the games of a sitting, kept in memory.
#pragma once

#include <string>
#include <vector>

#include "game/problem_kinds.h"

struct PosedProblem {
    int game = 1;        // the game's number in the sitting, from 1
    std::string player;  // UTF-8: each code page 437 character as the glyph the screen shows
    ProblemKind kind = ProblemKind::Addition;
    int first = 0;   // cents, or the number of items
    int second = 0;  // cents
    int expectedCents = 0;
    std::string answer;  // as typed
    bool correct = false;
    double seconds = 0;  // from the problem shown to Enter
};

struct LessonRecord {
    int gamesStarted = 0;
    std::vector<PosedProblem> problems;
};
