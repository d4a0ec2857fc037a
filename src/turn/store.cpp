// Store visits: drawing, showing and judging a money problem, and paying the verdict.
#include "turn/store.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "console/numeric.h"
#include "setup/entry_field.h"
#include "turn/random_draw.h"

namespace {

// The kind each random digit stands for; 0 stands for none and is drawn again.
constexpr std::array<std::optional<ProblemKind>, 10> kindOfDigit{
    std::nullopt,
    ProblemKind::Addition,
    ProblemKind::Subtraction,
    ProblemKind::Multiplication,
    ProblemKind::Addition,
    ProblemKind::Subtraction,
    ProblemKind::Multiplication,
    ProblemKind::Addition,
    ProblemKind::Subtraction,
    ProblemKind::Multiplication,
};

struct DrawRange {
    int scale;
    int low;
    int high;
};

// What one piece of a problem line prints.
enum class Field { Text, FirstDollars, SecondDollars, FirstCount };

struct Piece {
    Field field;
    const char* text = "";
};

struct ProblemLine {
    int row;
    int column;
    std::vector<Piece> pieces;
};

// Everything that sets one kind of problem apart from the others.
struct KindRules {
    ProblemKind kind;
    bool GameOptions::*allowed;
    DrawRange first;
    DrawRange second;
    int (*cents)(int first, int second);
    std::vector<ProblemLine> lines;  // in colour 11
    const char* closing;             // row 17 from column 41, in colour 15
};

const std::array<KindRules, 3>& kindTable() {
    static const std::array<KindRules, 3> table{{
        {ProblemKind::Addition,
         &GameOptions::includeAddition,
         {1000, 1, 950},
         {1000, 1, 950},
         [](int first, int second) { return first + second; },
         {{15, 43, {{Field::Text, "1 item at "}, {Field::FirstDollars}}},
          {16, 43, {{Field::Text, "1 item at "}, {Field::SecondDollars}}}},
         "Total purchase is:"},
        {ProblemKind::Subtraction,
         &GameOptions::includeSubtraction,
         {1000, 50, 950},
         {1000, 50, 950},
         [](int first, int second) { return second - first; },
         {{15, 43, {{Field::Text, "1 item at "}, {Field::FirstDollars}}},
          {16, 43, {{Field::Text, "and pay   "}, {Field::SecondDollars}}}},
         "Your change is:"},
        {ProblemKind::Multiplication,
         &GameOptions::includeMultiplication,
         {10, 2, 9},
         {1000, 1, 950},
         [](int first, int second) { return first * second; },
         {{15,
           41,
           {{Field::FirstCount},
            {Field::Text, " items at "},
            {Field::SecondDollars},
            {Field::Text, " ea"}}}},
         "Your total is:"},
    }};
    return table;
}

const KindRules& rulesOf(ProblemKind kind) {
    for (const KindRules& rules : kindTable()) {
        if (rules.kind == kind) {
            return rules;
        }
    }
    return kindTable().front();
}

int draw(Console& console, const DrawRange& range) {
    return drawInRange(console, range.scale, range.low, range.high);
}

void printPiece(Console& console, const MoneyProblem& problem, const Piece& piece, bool endLine) {
    switch (piece.field) {
        case Field::Text:
            if (endLine) {
                console.printLine(piece.text);
            } else {
                console.printText(piece.text);
            }
            break;
        case Field::FirstDollars:
            console.printUsing("$#.##", problem.first / 100.0, endLine);
            break;
        case Field::SecondDollars:
            console.printUsing("$#.##", problem.second / 100.0, endLine);
            break;
        case Field::FirstCount:
            console.printUsing("#", problem.first, endLine);
            break;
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

void showVerdict(Console& console, const Player& player, const MoneyProblem& problem, bool right) {
    console.setColour(12, 0);
    console.moveCursor(21, 14);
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

}  // namespace

ProblemKind drawProblemKind(Console& console, const GameOptions& options) {
    for (;;) {
        std::optional<ProblemKind> kind = kindOfDigit.at(drawWhole(console, 10));
        if (kind && options.*rulesOf(*kind).allowed) {
            return *kind;
        }
    }
}

MoneyProblem makeProblem(Console& console, ProblemKind kind) {
    const KindRules& rules = rulesOf(kind);
    MoneyProblem problem;
    problem.kind = kind;
    // Only a change problem needs a payment that covers the price; both are drawn again.
    do {
        problem.first = draw(console, rules.first);
        problem.second = draw(console, rules.second);
    } while (kind == ProblemKind::Subtraction && problem.second < problem.first);
    // Both operands are exact in single precision, so the division rounds the cents once.
    problem.answer = static_cast<float>(rules.cents(problem.first, problem.second)) / 100.0f;
    return problem;
}

void showProblem(Console& console, const MoneyProblem& problem) {
    const KindRules& rules = rulesOf(problem.kind);
    console.setColour(11, 0);
    for (const ProblemLine& line : rules.lines) {
        console.moveCursor(line.row, line.column);
        for (std::size_t p = 0; p < line.pieces.size(); ++p) {
            printPiece(console, problem, line.pieces[p], p + 1 == line.pieces.size());
        }
    }
    console.setColour(15, 0);
    console.moveCursor(17, 41);
    console.printLine(rules.closing);
}

void visitStore(GameState& state, Console& console) {
    console.setColour(15, 0);
    console.moveCursor(14, 44);
    console.printLine("Here you buy:");

    const MoneyProblem problem = makeProblem(console, drawProblemKind(console, state.options));
    showProblem(console, problem);

    console.setColour(12, 0);
    console.moveCursor(18, 47);
    console.printText("$");
    const std::string typed = editAmount(console, 18, 48);

    Player& player = currentPlayer(state);
    const bool right = isRightAnswer(typed, problem.answer);
    if (right) {
        player.money += 2 * state.stake;
    }
    showVerdict(console, player, problem, right);
    if (!right) {
        player.money -= state.stake;
        if (player.money < 0) {
            player.money = 0;
        }
    }
}
