// SPDX-License-Identifier: GPL-3.0-or-later
// A small lesson for the results' tests: two pupils, every kind, right, wrong and odd answers.
#pragma once

#include "game/lesson_record.h"

// Ann: addition right, then wrong with "1.5.2"; change $8.54 - $8.07 answered "0.57".
// Bo: 3 x $1.25 answered ".5", then addition right. Ann again in game 2: addition right.
inline LessonRecord sampleLesson() {
    LessonRecord lesson;
    lesson.gamesStarted = 2;
    lesson.problems = {
        {1, "Ann", ProblemKind::Addition, 100, 200, 300, "3", true, 4.0},
        {1, "Bo", ProblemKind::Multiplication, 3, 125, 375, ".5", false, 9.25},
        {1, "Ann", ProblemKind::Addition, 586, 14, 600, "1.5.2", false, 12.0},
        {1, "Bo", ProblemKind::Addition, 5, 5, 10, ".10", true, 3.0},
        {1, "Ann", ProblemKind::Subtraction, 807, 854, 47, "0.57", false, 7.5},
        {2, "Ann", ProblemKind::Addition, 950, 950, 1900, "19", true, 5.0},
    };
    return lesson;
}
