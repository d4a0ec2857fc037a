// SPDX-License-Identifier: GPL-3.0-or-later
// Store visits: drawing, showing and judging a money problem, and paying the verdict.
#include "turn/store.h"

#include <cfloat>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "console/cp437.h"
#include "console/numeric.h"
#include "game/lesson_csv.h"
#include "game/lesson_results.h"
#include "game/rule_amounts.h"
#include "screen_parts/colours.h"
#include "screen_parts/entry_field.h"
#include "screen_parts/layout.h"
#include "turn/random_draw.h"

namespace {

int lineColumn(LineStart start) {
    return start == LineStart::Item ? layout::store::itemColumn : layout::store::wideColumn;
}

// One field of a problem line, "{first$}", "{second$}" or "{first#}".
void printField(Console& console, const MoneyProblem& problem, std::string_view field,
                bool endLine) {
    const int value = field.starts_with("first") ? problem.first : problem.second;
    if (field.ends_with("#")) {
        console.printUsing("#", value, endLine);
    } else {
        console.printUsing("$#.##", value / 100.0, endLine);
    }
}

// The line's words and fields one after the other, the line end after the last piece.
void printProblemLine(const MoneyProblem& problem, Console& console, std::string_view text) {
    while (!text.empty()) {
        const std::size_t open = text.find('{');
        if (open != 0) {
            const std::string_view words = text.substr(0, open);
            text.remove_prefix(words.size());
            if (text.empty()) {
                console.printLine(words);
            } else {
                console.printText(words);
            }
            continue;
        }
        const std::size_t close = text.find('}');
        const std::string_view field = text.substr(1, close - 1);
        text.remove_prefix(close + 1);
        printField(console, problem, field, text.empty());
    }
}

// A typed number too large for single precision cannot be any answer; converting it would be
// undefined, so it is judged wrong before the conversion.
bool isRightAnswer(const std::string& typed, float answer) {
    double value = numericValue(typed);
    if (!(std::fabs(value) <= FLT_MAX)) {
        return false;
    }
    return static_cast<float>(value) == answer;
}

void showVerdict(const Player& player, const MoneyProblem& problem, Console& console, bool right) {
    setColour(console, colour::verdict);
    moveTo(console, layout::resultLine);
    if (right) {
        console.printText("Very good, ");
        console.printText(player.name);
    } else {
        console.printText("Sorry, ");
        console.printText(player.name);
        console.printText(". It is ");
        console.printUsing("$##.##", problem.answer, false);
    }
    console.printLine(std::string(22, ' '));
}

int expectedCents(const MoneyProblem& problem) {
    return rulesOf(problem.kind).answerCents(problem.first, problem.second);
}

void recordAnswer(LessonRecord& lesson, PosedProblem posed) {
    lesson.problems.push_back(std::move(posed));
}

}  // namespace

ProblemKind drawProblemKind(const GameOptions& options, Console& console) {
    for (;;) {
        const ProblemKindRules* rules = kindOfDigit(drawWhole(console, kindDigitScale));
        if (rules != nullptr && includesKind(options, rules->kind)) {
            return rules->kind;
        }
    }
}

MoneyProblem makeProblem(Console& console, ProblemKind kind) {
    const ProblemKindRules& rules = rulesOf(kind);
    MoneyProblem problem;
    problem.kind = kind;
    do {
        problem.first = drawInRange(console, rules.first);
        problem.second = drawInRange(console, rules.second);
    } while (rules.secondCoversFirst && problem.second < problem.first);
    // Both operands are exact in single precision, so the division rounds the cents once.
    problem.answer = static_cast<float>(rules.answerCents(problem.first, problem.second)) / 100.0f;
    return problem;
}

void showProblem(const MoneyProblem& problem, Console& console) {
    const ProblemKindRules& rules = rulesOf(problem.kind);
    setColour(console, colour::problem);
    for (std::size_t i = 0; i < rules.lines.size(); ++i) {
        const ProblemLine& line = rules.lines[i];
        if (!line.text.empty()) {
            console.moveCursor(layout::store::problemRows.at(i), lineColumn(line.start));
            printProblemLine(problem, console, line.text);
        }
    }
    setColour(console, colour::heading);
    moveTo(console, layout::store::closing);
    console.printLine(rules.closing);
}

void visitStore(GameState& state, LessonRecord& lesson, Console& console) {
    setColour(console, colour::heading);
    moveTo(console, layout::store::heading);
    console.printLine("Here you buy:");

    const MoneyProblem problem = makeProblem(console, drawProblemKind(state.options, console));
    showProblem(problem, console);

    setColour(console, colour::entry);
    moveTo(console, layout::store::dollarSign);
    console.printText("$");
    // Not the local time, whose readings seed the draws: timing an answer changes no draw.
    const double shown = console.steadySeconds();
    const std::string typed =
        editAmount(console, layout::store::answer.row, layout::store::answer.column);
    const double answered = console.steadySeconds();

    Player& player = currentPlayer(state);
    const bool right = isRightAnswer(typed, problem.answer);
    recordAnswer(lesson,
                 {lesson.gamesStarted, cp437ToUtf8(player.name), problem.kind, problem.first,
                  problem.second, expectedCents(problem), typed, right, answered - shown});
    console.shareResults(lessonCsv(lesson), resultsTable(lesson));
    if (right) {
        player.money += rightAnswerStakes * state.stake;
    }
    showVerdict(player, problem, console, right);
    if (!right) {
        player.money -= wrongAnswerStakes * state.stake;
        if (player.money < 0) {
            player.money = 0;
        }
    }
}
