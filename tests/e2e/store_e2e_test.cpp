// SPDX-License-Identifier: GPL-3.0-or-later
// Store visits in tmux for each kind of problem and all three: layout, answer field, verdicts.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "e2e/e2e_checks.h"
#include "e2e/turn_checks.h"

namespace e2e {
namespace {

constexpr int fieldRow = 18;
constexpr int fieldColumn = 48;

struct KindsCase {
    const char* name;
    bool addition;
    bool subtraction;
    bool multiplication;
};

bool allowed(const KindsCase& c, ProblemKind kind) {
    switch (kind) {
        case ProblemKind::Addition:
            return c.addition;
        case ProblemKind::Subtraction:
            return c.subtraction;
        case ProblemKind::Multiplication:
            return c.multiplication;
    }
    return false;
}

int kindsAllowed(const KindsCase& c) {
    return (c.addition ? 1 : 0) + (c.subtraction ? 1 : 0) + (c.multiplication ? 1 : 0);
}

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// The prices, payments and counts the kind allows.
::testing::AssertionResult inItsRanges(const ShownProblem& p) {
    bool fits = false;
    switch (p.kind) {
        case ProblemKind::Addition:
            fits = inRange(p.first, 1, 950) && inRange(p.second, 1, 950);
            break;
        case ProblemKind::Subtraction:
            fits = inRange(p.first, 50, 950) && inRange(p.second, p.first, 950);
            break;
        case ProblemKind::Multiplication:
            fits = inRange(p.first, 2, 9) && inRange(p.second, 1, 950);
            break;
    }
    if (!fits) {
        return ::testing::AssertionFailure() << "out of range: " << p.first << " and " << p.second;
    }
    return ::testing::AssertionSuccess();
}

// What a kind prints on rows 15 to 17.
struct Layout {
    int column;           // where rows 15 and 16 start
    std::string fifteen;  // in light cyan, as are rows 15 and 16
    std::string sixteen;  // empty for a problem of one line
    std::string closing;  // row 17 from column 41, in white
};

Layout layoutOf(const ShownProblem& p) {
    auto price = [](int cents) { return dollarsText(cents, 1); };
    switch (p.kind) {
        case ProblemKind::Addition:
            return {43, "1 item at " + price(p.first), "1 item at " + price(p.second),
                    "Total purchase is:"};
        case ProblemKind::Subtraction:
            return {43, "1 item at " + price(p.first), "and pay   " + price(p.second),
                    "Your change is:"};
        case ProblemKind::Multiplication:
            return {41, std::to_string(p.first) + " items at " + price(p.second) + " ea", "",
                    "Your total is:"};
    }
    return {};
}

// A row of the message box's inside, columns 41 to 60, holding the text from its column.
std::string insideRow(int column, const std::string& text) {
    std::string row(20, ' ');
    return row.replace(column - 41, text.size(), text);
}

// Rows 14 to 18 of the message box's inside, blanks included, and their colours.
::testing::AssertionResult laidOut(const ScreenView& screen, const ShownProblem& p) {
    const Layout layout = layoutOf(p);
    const std::array<std::string, 5> rows{
        insideRow(44, "Here you buy:"),
        insideRow(layout.column, layout.fifteen),
        insideRow(layout.column, layout.sixteen),
        insideRow(41, layout.closing),
        insideRow(47, "$"),
    };
    for (int row = 14; row <= 18; ++row) {
        if (screen.text(row, 41, 20) != rows[row - 14]) {
            return ::testing::AssertionFailure()
                   << "row " << row << " reads \"" << screen.text(row, 41, 20) << "\", not \""
                   << rows[row - 14] << "\"" << screen.picture();
        }
    }
    return firstFailure({
        showsText(screen, 14, 44, "Here you buy:", cga::white),
        showsText(screen, 15, layout.column, layout.fifteen, cga::lightCyan),
        showsText(screen, 16, layout.column, layout.sixteen, cga::lightCyan),
        showsText(screen, 17, 41, layout.closing, cga::white),
        showsText(screen, fieldRow, 47, "$", cga::lightRed),
    });
}

std::string fieldText(const ScreenView& screen) {
    return screen.text(fieldRow, fieldColumn, 12);
}

bool fieldShows(TmuxSession& session, const std::string& value) {
    std::string expected = value + std::string(12 - value.size(), ' ');
    return waitForSteady(session.driver(),
                         [&](const ScreenView& s) { return fieldText(s) == expected; })
        .has_value();
}

// Keys that are not digits or points change nothing; a digit lands in the field's first column,
// Backspace brings the placeholder back, and Enter on it is ignored.
void checkOnlyDigitsAndPoints(TmuxSession& session, const std::string& name) {
    EXPECT_FALSE(session.cursor().visible) << "case: " << name << ": the field shows no cursor";
    session.sendText("abc-+ ,x$");
    session.sendKeys({"Left", "Right", "Up", "Home", "End", "DC", "IC", "F1", "F12"});
    session.sendText("7");
    ASSERT_TRUE(session.waitFor([](const CapturedScreen& s) {
        return fieldText(s).find('7') != std::string::npos;
    })) << "case: "
        << name << session.capture().picture();
    ASSERT_TRUE(fieldShows(session, "7")) << "case: " << name << session.capture().picture();
    EXPECT_TRUE(showsText(session.capture(), fieldRow, fieldColumn, "7", cga::lightRed))
        << "case: " << name;
    session.sendKeys({"BSpace"});
    ASSERT_TRUE(fieldShows(session, "")) << "case: " << name << session.capture().picture();
    session.sendKeys({"Enter"});
}

void PrintTo(const KindsCase& c, std::ostream* out) {
    *out << c.name;
}

class StoreVisits : public ::testing::TestWithParam<KindsCase> {};

TEST_P(StoreVisits, PoseAllowedProblemsAndJudgeTheAnswers) {
    const KindsCase& c = GetParam();
    TmuxSession session(game());
    GameSetup setup;
    setup.winningAmount = "999";
    setup.addition = c.addition;
    setup.subtraction = c.subtraction;
    setup.multiplication = c.multiplication;
    ASSERT_TRUE(beginGame(session.driver(), setup))
        << "case: " << c.name << session.capture().picture();
    GameBot bot(session.driver(), setup);

    constexpr int visitsWanted = 6;
    constexpr int turnBound = 40;  // a store is reached on most turns
    int visits = 0;
    std::set<ProblemKind> kindsSeen;
    for (int played = 0; played < turnBound; ++played) {
        if (visits >= visitsWanted && static_cast<int>(kindsSeen.size()) == kindsAllowed(c)) {
            break;
        }
        auto turn = bot.roll();
        ASSERT_TRUE(turn) << "case: " << c.name << session.capture().picture();
        EXPECT_TRUE(movedAsRolled(*turn)) << "case: " << c.name;
        EXPECT_TRUE(announcedPlace(bot, *turn)) << "case: " << c.name;
        if (turn->waiting != Waiting::Answer) {
            auto end = bot.finishTurn(*turn);
            ASSERT_TRUE(end) << "case: " << c.name << session.capture().picture();
            EXPECT_TRUE(paidAsExpected(bot, *turn, *end)) << "case: " << c.name;
            continue;
        }
        auto problem = readProblem(turn->after);
        ASSERT_TRUE(problem) << "case: " << c.name << " no problem read" << turn->after.picture();
        EXPECT_TRUE(allowed(c, problem->kind)) << "case: " << c.name << turn->after.picture();
        EXPECT_TRUE(inItsRanges(*problem)) << "case: " << c.name << turn->after.picture();
        EXPECT_TRUE(laidOut(turn->after, *problem)) << "case: " << c.name;
        kindsSeen.insert(problem->kind);
        if (visits == 0) {
            checkOnlyDigitsAndPoints(session, c.name);
        }

        // Right in its shortest form, right padded with zeros, then wrong by a cent.
        bool right = visits % 3 != 2;
        int typedCents = right ? problem->answerCents : problem->answerCents + 1;
        AmountForm form = visits % 3 == 0   ? AmountForm::Shortest
                          : visits % 3 == 1 ? AmountForm::Padded
                                            : AmountForm::TwoDecimals;
        std::string typed = amountText(typedCents, form);
        session.sendText(typed);
        ASSERT_TRUE(fieldShows(session, typed))
            << "case: " << c.name << session.capture().picture();
        auto end = bot.answer("");
        ASSERT_TRUE(end) << "case: " << c.name << session.capture().picture();
        std::string verdict =
            right ? "Very good, Ann" : "Sorry, Ann. It is " + dollarsText(problem->answerCents, 2);
        EXPECT_TRUE(showsText(*end, 21, 14, verdict + std::string(22, ' '), cga::lightRed))
            << "case: " << c.name << " typed " << typed;
        EXPECT_TRUE(paidAsExpected(bot, *turn, *end)) << "case: " << c.name << " typed " << typed;
        ++visits;
    }
    EXPECT_GE(visits, visitsWanted) << "case: " << c.name;
    EXPECT_EQ(static_cast<int>(kindsSeen.size()), kindsAllowed(c)) << "case: " << c.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreVisits,
                         ::testing::Values(KindsCase{"AdditionOnly", true, false, false},
                                           KindsCase{"SubtractionOnly", false, true, false},
                                           KindsCase{"MultiplicationOnly", false, false, true},
                                           KindsCase{"AllThree", true, true, true}),
                         [](const ::testing::TestParamInfo<KindsCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace e2e
