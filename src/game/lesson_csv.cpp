// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's record as CSV: one row per problem posed, the same in every build.
#include "game/lesson_csv.h"

#include "game/money_text.h"

namespace {

constexpr std::string_view header = "game,player,kind,first,second,expected,answer,correct,seconds";
constexpr std::string_view lineEnd = "\r\n";

bool startsAsFormula(std::string_view text) {
    return !text.empty() &&
           std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

bool needsQuotes(std::string_view text) {
    return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

std::string row(const PosedProblem& problem) {
    const ProblemKindRules& rules = rulesOf(problem.kind);
    const std::string first =
        firstIsCount(rules) ? std::to_string(problem.first) : dollarsText(problem.first);
    std::string text = std::to_string(problem.game);
    for (const std::string& field :
         {csvTextField(problem.player), std::string(rules.name), first, dollarsText(problem.second),
          dollarsText(problem.expectedCents), csvTextField(problem.answer),
          std::string(problem.correct ? "1" : "0"), tenthsText(problem.seconds)}) {
        text += ",";
        text += field;
    }
    return text;
}

}  // namespace

std::string csvTextField(std::string_view text) {
    std::string field = startsAsFormula(text) ? "'" : "";
    field += text;
    if (!needsQuotes(field)) {
        return field;
    }
    std::string quoted = "\"";
    for (char c : field) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string lessonCsv(const LessonRecord& lesson) {
    std::string text(header);
    text += lineEnd;
    for (const PosedProblem& problem : lesson.problems) {
        text += row(problem);
        text += lineEnd;
    }
    return text;
}
