// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's results in words: each pupil's figures by kind, and each missed problem worked.
#pragma once

#include <string>
#include <vector>

#include "game/lesson_record.h"

struct KindResults {
    ProblemKind kind = ProblemKind::Addition;
    int right = 0;
    int posed = 0;
    double medianSeconds = 0;
};

struct PupilResults {
    std::string name;                  // UTF-8
    std::vector<KindResults> kinds;    // the kinds posed, in the order of the kinds table
    std::vector<PosedProblem> missed;  // in the order posed
};

// Pupils are told apart by name, so a pupil who plays several games of the sitting is one
// pupil; in the order they were first posed a problem.
std::vector<PupilResults> pupilResults(const LessonRecord& lesson);

// Unicode for a UTF-8 terminal and the page; Ascii where the locale has no such signs.
enum class TextForm { Unicode, Ascii };

// "$8.54 − $8.07 = $0.47; answered 0.57".
std::string workedLine(const PosedProblem& problem, TextForm form);
// "3 of 4 right".
std::string rightOfPosed(const KindResults& results);

// Every pupil's results as lines of text; nothing when no problem was posed.
std::string resultsText(const LessonRecord& lesson, TextForm form);

// The same results as rows for a page to lay out in tables, in UTF-8: one line a row, its
// fields after a tab each, "pupil" and the name, "kind", its name, "R of N right" and the
// median seconds, or "missed" and the worked line. A name holds neither a tab nor a line
// end: its control codes are glyphs.
std::string resultsTable(const LessonRecord& lesson);
