// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of store visits: kinds, problem draws, the problem layout, judging and paying.
#include "turn/store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/keys.h"
#include "game/lesson_csv.h"
#include "game/lesson_results.h"
#include "support/draw_script.h"
#include "support/screen_text.h"
#include "support/scripted_platform.h"
#include "support/turn_fixture.h"

namespace {

GameOptions onlyKinds(bool addition, bool subtraction, bool multiplication) {
    GameOptions options;
    includesKind(options, ProblemKind::Addition) = addition;
    includesKind(options, ProblemKind::Subtraction) = subtraction;
    includesKind(options, ProblemKind::Multiplication) = multiplication;
    return options;
}

const GameOptions allKinds = onlyKinds(true, true, true);
const GameOptions onlyAddition = onlyKinds(true, false, false);
const GameOptions onlySubtraction = onlyKinds(false, true, false);
const GameOptions onlyMultiplication = onlyKinds(false, false, true);

// Draws that pose 1.00 + 2.00 = 3.00, 0.05 + 0.05 = 0.10, 7.50 - 7.50 = 0.00, 0.75 + 0.75 =
// 1.50, 0.76 + 0.76 = 1.52 and 9 x 9.50 = 85.50.
const std::vector<float> answerThree{digit(1), cents(100), cents(200)};
const std::vector<float> answerTenCents{digit(4), cents(5), cents(5)};
const std::vector<float> answerZero{digit(2), cents(750), cents(750)};
const std::vector<float> answerOneFifty{digit(7), cents(75), cents(75)};
const std::vector<float> answerOneFiftyTwo{digit(7), cents(76), cents(76)};
const std::vector<float> answerLargest{digit(3), digit(9), cents(950)};

class StoreTest : public TurnFixture {
  protected:
    // A full visit with these draws and keys; stops early if the keys run out.
    void visit(const std::vector<float>& draws, const std::vector<KeyPress>& keys) {
        scriptDraws(console, draws);
        platform.keys.assign(keys.begin(), keys.end());
        try {
            visitStore(state, lesson, console);
        } catch (const ScriptEnd&) {
        }
    }

    std::vector<KeyPress> answerKeys(const std::string& typed) {
        std::vector<KeyPress> keys = keysOf(typed);
        keys.push_back(KeyPress(1, keycode::enter));
        return keys;
    }
};

TEST_F(StoreTest, DigitsChooseAllowedKindsAndRedrawTheRest) {
    struct Case {
        const char* name;
        GameOptions options;
        std::vector<int> digits;
        ProblemKind expected;
    };
    // clang-format off
    const std::vector<Case> cases{
        {"1 is addition", allKinds, {1}, ProblemKind::Addition},
        {"4 is addition", allKinds, {4}, ProblemKind::Addition},
        {"7 is addition", allKinds, {7}, ProblemKind::Addition},
        {"2 is subtraction", allKinds, {2}, ProblemKind::Subtraction},
        {"5 is subtraction", allKinds, {5}, ProblemKind::Subtraction},
        {"8 is subtraction", allKinds, {8}, ProblemKind::Subtraction},
        {"3 is multiplication", allKinds, {3}, ProblemKind::Multiplication},
        {"6 is multiplication", allKinds, {6}, ProblemKind::Multiplication},
        {"9 is multiplication", allKinds, {9}, ProblemKind::Multiplication},
        {"0 is drawn again", allKinds, {0, 0, 5}, ProblemKind::Subtraction},
        {"only multiplication", onlyMultiplication, {0, 1, 2, 4, 5, 7, 8, 6}, ProblemKind::Multiplication},
        {"only subtraction", onlySubtraction, {3, 1, 9, 0, 6, 4, 8}, ProblemKind::Subtraction},
        {"only addition", onlyAddition, {9, 0, 2, 7}, ProblemKind::Addition},
        {"addition and multiplication", onlyKinds(true, false, true), {2, 5, 8, 9}, ProblemKind::Multiplication},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::vector<float> draws;
        for (int d : c.digits) {
            draws.push_back(digit(d));
        }
        scriptDraws(console, draws);
        const double start = platform.clock.secondsSinceMidnight;
        EXPECT_EQ(drawProblemKind(c.options, console), c.expected) << "case: " << c.name;
        EXPECT_TRUE(console.random().scripted.empty()) << "case: " << c.name;
        EXPECT_EQ(clockReadingsSince(platform, start), static_cast<int>(c.digits.size()))
            << "case: " << c.name << " (one reseed per draw)";
        console.random().scripted.clear();
    }
}

TEST_F(StoreTest, OneKindOnPosesOnlyThatKind) {
    struct Case {
        const char* name;
        GameOptions options;
        ProblemKind expected;
    };
    const std::vector<Case> cases{
        {"addition", onlyAddition, ProblemKind::Addition},
        {"subtraction", onlySubtraction, ProblemKind::Subtraction},
        {"multiplication", onlyMultiplication, ProblemKind::Multiplication},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 300; ++i) {
            ASSERT_EQ(drawProblemKind(c.options, console), c.expected)
                << "case: " << c.name << ", draw " << i;
        }
    }
}

TEST_F(StoreTest, AllKindsOnPosesEveryKind) {
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 300; ++i) {
        ++seen[static_cast<int>(drawProblemKind(allKinds, console))];
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

TEST_F(StoreTest, ProblemsAreDrawnInTheirRangesWithRedraws) {
    struct Case {
        const char* name;
        ProblemKind kind;
        std::vector<float> draws;
        int first;
        int second;
        float answer;
    };
    // clang-format off
    const std::vector<Case> cases{
        {"addition outside 1 to 950 drawn again", ProblemKind::Addition, {cents(0), cents(951), cents(950), cents(999), cents(1)}, 950, 1, 9.51f},
        {"smallest addition", ProblemKind::Addition, {cents(1), cents(1)}, 1, 1, 0.02f},
        {"largest addition", ProblemKind::Addition, {cents(950), cents(950)}, 950, 950, 19.00f},
        {"addition of odd cents", ProblemKind::Addition, {cents(19), cents(10)}, 19, 10, 0.29f},
        // Adding the dollar amounts 0.01 and 0.04 would give a value just below 0.05.
        {"addition made in cents", ProblemKind::Addition, {cents(1), cents(4)}, 1, 4, 0.05f},
        {"subtraction made in cents", ProblemKind::Subtraction, {cents(50), cents(51)}, 50, 51, 0.01f},
        {"payment equal to the price", ProblemKind::Subtraction, {cents(300), cents(300)}, 300, 300, 0.00f},
        {"payment below the price draws both again, first first", ProblemKind::Subtraction, {cents(500), cents(499), cents(200), cents(700)}, 200, 700, 5.00f},
        {"payment below the price, twice", ProblemKind::Subtraction, {cents(900), cents(100), cents(800), cents(799), cents(50), cents(50)}, 50, 50, 0.00f},
        {"subtraction outside 50 to 950 drawn again", ProblemKind::Subtraction, {cents(49), cents(951), cents(500), cents(951), cents(0), cents(600)}, 500, 600, 1.00f},
        {"largest change", ProblemKind::Subtraction, {cents(50), cents(950)}, 50, 950, 9.00f},
        {"count outside 2 to 9 drawn again", ProblemKind::Multiplication, {digit(0), digit(1), digit(9), cents(950)}, 9, 950, 85.50f},
        {"unit price outside 1 to 950 drawn again", ProblemKind::Multiplication, {digit(2), cents(0), cents(951), cents(1)}, 2, 1, 0.02f},
        {"product made in cents", ProblemKind::Multiplication, {digit(3), cents(3)}, 3, 3, 0.09f},
        {"product of odd cents", ProblemKind::Multiplication, {digit(3), cents(333)}, 3, 333, 9.99f},
    };
    // clang-format on
    for (const Case& c : cases) {
        scriptDraws(console, c.draws);
        const double start = platform.clock.secondsSinceMidnight;
        const MoneyProblem problem = makeProblem(console, c.kind);
        EXPECT_EQ(problem.kind, c.kind) << "case: " << c.name;
        EXPECT_EQ(problem.first, c.first) << "case: " << c.name;
        EXPECT_EQ(problem.second, c.second) << "case: " << c.name;
        EXPECT_EQ(problem.answer, c.answer) << "case: " << c.name;
        EXPECT_TRUE(console.random().scripted.empty()) << "case: " << c.name;
        EXPECT_EQ(clockReadingsSince(platform, start), static_cast<int>(c.draws.size()))
            << "case: " << c.name << " (one reseed per draw and redraw)";
        console.random().scripted.clear();
    }
}

TEST_F(StoreTest, GeneratedProblemsStayInRange) {
    struct Case {
        const char* name;
        ProblemKind kind;
        int firstLow, firstHigh, secondLow, secondHigh;
    };
    const std::vector<Case> cases{
        {"addition", ProblemKind::Addition, 1, 950, 1, 950},
        {"subtraction", ProblemKind::Subtraction, 50, 950, 50, 950},
        {"multiplication", ProblemKind::Multiplication, 2, 9, 1, 950},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 500; ++i) {
            const MoneyProblem p = makeProblem(console, c.kind);
            ASSERT_GE(p.first, c.firstLow) << "case: " << c.name;
            ASSERT_LE(p.first, c.firstHigh) << "case: " << c.name;
            ASSERT_GE(p.second, c.secondLow) << "case: " << c.name;
            ASSERT_LE(p.second, c.secondHigh) << "case: " << c.name;
            if (c.kind == ProblemKind::Subtraction) {
                ASSERT_GE(p.second, p.first) << "case: " << c.name;
            }
            ASSERT_GE(p.answer, 0.0f) << "case: " << c.name;
            ASSERT_LE(p.answer, 85.50f) << "case: " << c.name;
        }
    }
}

TEST_F(StoreTest, ProblemLayoutOnRowsFourteenToEighteen) {
    struct Case {
        const char* name;
        GameOptions options;
        std::vector<float> draws;
        const char* rows[4];  // rows 14 to 17, columns 41 to 59
        int colours[4];
    };
    // clang-format off
    const std::vector<Case> cases{
        {"addition", onlyAddition, {digit(6), digit(1), cents(125), cents(950)}, {"   Here you buy:   ", "  1 item at $1.25  ", "  1 item at $9.50  ", "Total purchase is: "}, {15, 11, 11, 15}},
        {"subtraction", onlySubtraction, {digit(0), digit(3), digit(5), cents(120), cents(500)}, {"   Here you buy:   ", "  1 item at $1.20  ", "  and pay   $5.00  ", "Your change is:    "}, {15, 11, 11, 15}},
        {"multiplication", onlyMultiplication, {digit(4), digit(9), digit(9), cents(950)}, {"   Here you buy:   ", "9 items at $9.50 ea", "                   ", "Your total is:     "}, {15, 11, 7, 15}},
        {"smallest multiplication", allKinds, {digit(3), digit(2), cents(1)}, {"   Here you buy:   ", "2 items at $0.01 ea", "                   ", "Your total is:     "}, {15, 11, 7, 15}},
    };
    // clang-format on
    for (const Case& c : cases) {
        ScriptedPlatform freshPlatform;
        Console fresh{freshPlatform};
        state.options = c.options;
        scriptDraws(fresh, c.draws);
        freshPlatform.type("12");
        try {
            visitStore(state, lesson, fresh);
        } catch (const ScriptEnd&) {
        }
        const Screen& screen = fresh.screen();
        for (int r = 0; r < 4; ++r) {
            const int row = 14 + r;
            const std::string expected = c.rows[r];
            EXPECT_EQ(textAt(screen, row, 41, 19), expected)
                << "case: " << c.name << ", row " << row;
            const auto begin = expected.find_first_not_of(' ');
            if (begin != std::string::npos) {
                const auto length = expected.find_last_not_of(' ') - begin + 1;
                EXPECT_TRUE(runHasColour(screen, row, 41 + static_cast<int>(begin),
                                         static_cast<int>(length), c.colours[r]))
                    << "case: " << c.name << ", row " << row;
            }
        }
        EXPECT_EQ(textAt(screen, 18, 41, 9), "      $12") << "case: " << c.name;
        EXPECT_TRUE(runHasColour(screen, 18, 47, 3, 12)) << "case: " << c.name;
        for (int row = 11; row <= 13; ++row) {
            EXPECT_EQ(textAt(screen, row, 41, 19), std::string(19, ' '))
                << "case: " << c.name << ", row " << row << " belongs to the turn";
        }
        EXPECT_EQ(rowText(screen, 21), std::string(80, ' ')) << "case: " << c.name;
        EXPECT_TRUE(fresh.random().scripted.empty()) << "case: " << c.name;
    }
}

// Whatever a kind's row says, its lines with the widest values it can draw stay inside the
// message box, clear of the answer's row.
TEST_F(StoreTest, EveryKindsProblemStaysInsideTheMessageBox) {
    for (const ProblemKindRules& rules : problemKinds) {
        ScriptedPlatform keys;
        Console fresh{keys};
        showProblem(MoneyProblem{rules.kind, rules.first.high, rules.second.high, 0.0f}, fresh);
        const Screen& screen = fresh.screen();
        for (int row = 1; row <= screenRows; ++row) {
            const bool inside = row >= 15 && row <= 17;
            EXPECT_EQ(textAt(screen, row, 1, 40), std::string(40, ' '))
                << "case: " << rules.closing << ", row " << row;
            EXPECT_EQ(textAt(screen, row, 60, 21), std::string(21, ' '))
                << "case: " << rules.closing << ", row " << row;
            if (!inside) {
                EXPECT_EQ(rowText(screen, row), std::string(80, ' '))
                    << "case: " << rules.closing << ", row " << row;
            }
        }
        EXPECT_NE(textAt(screen, 15, 41, 19), std::string(19, ' ')) << "case: " << rules.closing;
    }
}

TEST_F(StoreTest, AnswersAreJudgedExactly) {
    struct Case {
        const char* name;
        std::vector<float> draws;
        std::string typed;
        bool right;
    };
    const std::string huge = "1" + std::string(50, '0');
    const std::vector<Case> cases{
        {"3 for 3.00", answerThree, "3", true},
        {"3.0 for 3.00", answerThree, "3.0", true},
        {"3.00 for 3.00", answerThree, "3.00", true},
        {"03.000 for 3.00", answerThree, "03.000", true},
        {"3. for 3.00", answerThree, "3.", true},
        {"3.001 for 3.00", answerThree, "3.001", false},
        {"2.99 for 3.00", answerThree, "2.99", false},
        {"30 for 3.00", answerThree, "30", false},
        {".1 for 0.10", answerTenCents, ".1", true},
        {"0.10 for 0.10", answerTenCents, "0.10", true},
        {".10000 for 0.10", answerTenCents, ".10000", true},
        {".11 for 0.10", answerTenCents, ".11", false},
        {"10 for 0.10", answerTenCents, "10", false},
        {"0 for 0.00", answerZero, "0", true},
        {"0.00 for 0.00", answerZero, "0.00", true},
        {". for 0.00", answerZero, ".", true},
        {"0.01 for 0.00", answerZero, "0.01", false},
        {"1.5.0 counts as 1.5", answerOneFifty, "1.5.0", true},
        {"1.5.2 counts as 1.5", answerOneFifty, "1.5.2", true},
        {"1.5.2 is not 1.52", answerOneFiftyTwo, "1.5.2", false},
        {"1.50 for 1.50", answerOneFifty, "1.50", true},
        {"85.5 for 85.50", answerLargest, "85.5", true},
        {".05 for 0.01 + 0.04", {digit(1), cents(1), cents(4)}, ".05", true},
        {".09 for 3 x 0.03", {digit(3), digit(3), cents(3)}, ".09", true},
        {"85.49 for 85.50", answerLargest, "85.49", false},
        {"a number beyond single precision", answerLargest, huge, false},
    };
    for (const Case& c : cases) {
        currentPlayer(state).money = 5.00f;
        visit(c.draws, answerKeys(c.typed));
        const std::string verdict = textAt(console.screen(), 21, 14, 10);
        if (c.right) {
            EXPECT_EQ(currentPlayer(state).money, 5.50f) << "case: " << c.name;
            EXPECT_EQ(verdict, "Very good,") << "case: " << c.name;
        } else {
            EXPECT_EQ(currentPlayer(state).money, 4.75f) << "case: " << c.name;
            EXPECT_EQ(verdict, "Sorry, Ann") << "case: " << c.name;
        }
        EXPECT_TRUE(platform.keys.empty()) << "case: " << c.name;
        EXPECT_EQ(state.stake, 0.25f) << "case: " << c.name << " (the stake stays)";
    }
}

TEST_F(StoreTest, VerdictLines) {
    struct Case {
        const char* name;
        const char* player;
        std::vector<float> draws;
        std::string typed;
        std::string expected;  // from row 21, column 14
    };
    // clang-format off
    const std::vector<Case> cases{
        {"right", "Ann", answerThree, "3", "Very good, Ann"},
        {"right, longest name", "Alexandria", answerThree, "3", "Very good, Alexandria"},
        {"wrong", "Ann", answerThree, "4", "Sorry, Ann. It is $ 3.00"},
        {"wrong, largest answer fills the picture", "Ann", answerLargest, "85", "Sorry, Ann. It is $85.50"},
        {"wrong, no change", "Ann", answerZero, "1", "Sorry, Ann. It is $ 0.00"},
        {"wrong, cents", "Alexandria", answerTenCents, "1", "Sorry, Alexandria. It is $ 0.10"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Leftovers of an earlier turn, which the 22 blanks must wipe and nothing else.
        console.setColour(7, 0);
        console.moveCursor(21, 1);
        console.printText(std::string(79, 'x'));
        currentPlayer(state).name = c.player;
        visit(c.draws, answerKeys(c.typed));
        const Screen& screen = console.screen();
        const std::string written = c.expected + std::string(22, ' ');
        const int length = static_cast<int>(written.size());
        EXPECT_EQ(textAt(screen, 21, 1, 13), std::string(13, 'x')) << "case: " << c.name;
        EXPECT_EQ(textAt(screen, 21, 14, length), written) << "case: " << c.name;
        EXPECT_TRUE(runHasColour(screen, 21, 14, length, 12)) << "case: " << c.name;
        EXPECT_EQ(screen.at(21, 14 + length).character, 'x') << "case: " << c.name;
        EXPECT_EQ(console.cursorRow(), 22) << "case: " << c.name;
        EXPECT_EQ(console.cursorColumn(), 1) << "case: " << c.name;
    }
}

TEST_F(StoreTest, MoneyChangesByTheStakeAndNeverGoesBelowZero) {
    struct Case {
        const char* name;
        float money;
        float stake;
        std::string typed;  // the answer is 3.00
        float expected;
    };
    const std::vector<Case> cases{
        {"right pays twice the stake", 5.00f, 0.25f, "3", 5.50f},
        {"right from nothing", 0.00f, 0.75f, "3", 1.50f},
        {"wrong costs the stake", 5.00f, 0.75f, "4", 4.25f},
        {"wrong with less than the stake", 0.10f, 0.25f, "4", 0.00f},
        {"wrong with exactly the stake", 0.25f, 0.25f, "4", 0.00f},
        {"wrong with nothing", 0.00f, 0.16f, "4", 0.00f},
        {"wrong with a little more than the stake", 1.00f, 0.75f, "4", 0.25f},
    };
    for (const Case& c : cases) {
        currentPlayer(state).money = c.money;
        state.stake = c.stake;
        visit(answerThree, answerKeys(c.typed));
        EXPECT_EQ(currentPlayer(state).money, c.expected) << "case: " << c.name;
        EXPECT_FALSE(std::signbit(currentPlayer(state).money)) << "case: " << c.name;
        EXPECT_EQ(state.stake, c.stake) << "case: " << c.name;
    }
}

TEST_F(StoreTest, OnlyTheCurrentPlayerIsPaid) {
    state.currentPlayer = 3;
    currentPlayer(state).name = "Cy";
    visit(answerThree, answerKeys("3"));
    EXPECT_EQ(playerInSlot(state, 3).money, 5.50f);
    EXPECT_EQ(playerInSlot(state, 1).money, 5.00f);
    EXPECT_EQ(textAt(console.screen(), 21, 14, 14), "Very good, Cy ");
}

TEST_F(StoreTest, EscInTheAnswerFieldEndsTheProgramWithNothingPaid) {
    struct Case {
        const char* name;
        std::string typedBefore;
    };
    const std::vector<Case> cases{
        {"at once", ""},
        {"after the right answer", "3"},
        {"after a wrong answer", "4"},
    };
    for (const Case& c : cases) {
        currentPlayer(state).money = 5.00f;
        scriptDraws(console, answerThree);
        platform.keys.clear();
        platform.type(c.typedBefore);
        platform.press(KeyPress(1, keycode::escape));
        platform.type("3\r");
        EXPECT_THROW(visitStore(state, lesson, console), ProgramExit) << "case: " << c.name;
        EXPECT_EQ(currentPlayer(state).money, 5.00f) << "case: " << c.name;
        EXPECT_EQ(platform.keys.size(), 2u) << "case: " << c.name << " (no key after Esc)";
        EXPECT_TRUE(lesson.problems.empty()) << "case: " << c.name << ": no answer was given";
        EXPECT_EQ(platform.resultsShared, 0) << "case: " << c.name;
    }
}

TEST_F(StoreTest, TimingAnAnswerReadsNoLocalTime) {
    // The local time seeds every draw, once a draw: a reading more would change the draws
    // after it. However slowly the answer comes, the visit reads it once for each of its draws.
    for (double keyStep : {0.0, 9.5}) {
        ScriptedPlatform timed;
        timed.keyStep = keyStep;
        timed.clockStep = 1.0;
        const double start = timed.clock.secondsSinceMidnight;
        Console timedConsole(timed);
        LessonRecord timedLesson;
        timed.type("3\r");
        scriptDraws(timedConsole, answerThree);
        visitStore(state, timedLesson, timedConsole);
        EXPECT_EQ(timed.clock.secondsSinceMidnight - start, static_cast<double>(answerThree.size()))
            << "case: keyStep " << keyStep;
        ASSERT_EQ(timedLesson.problems.size(), 1u) << "case: keyStep " << keyStep;
        EXPECT_DOUBLE_EQ(timedLesson.problems[0].seconds, 2 * keyStep)
            << "case: keyStep " << keyStep;
    }
}

TEST_F(StoreTest, EachAnswerJoinsTheLessonAsTypedWithItsTime) {
    struct Case {
        const char* name;
        std::vector<float> draws;
        std::string typed;
        std::string held;  // what the field holds at Enter
        ProblemKind kind;
        int first;
        int second;
        int expected;
        bool correct;
    };
    // clang-format off
    const std::vector<Case> cases{
        {"right", answerThree, "3", "3", ProblemKind::Addition, 100, 200, 300, true},
        {"right with padding", answerThree, "03.00", "03.00", ProblemKind::Addition, 100, 200, 300, true},
        {"wrong", answerOneFifty, "1.6", "1.6", ProblemKind::Addition, 75, 75, 150, false},
        {"two points", answerOneFifty, "1.5.2", "1.5.2", ProblemKind::Addition, 75, 75, 150, true},
        {"corrected", answerZero, "1\b0", "0", ProblemKind::Subtraction, 750, 750, 0, true},
        {"Enter alone waits for a digit", answerZero, "\r0", "0", ProblemKind::Subtraction, 750, 750, 0, true},
        {"a point first", answerTenCents, ".1", ".1", ProblemKind::Addition, 5, 5, 10, true},
        {"a lone point", answerTenCents, ".", ".", ProblemKind::Addition, 5, 5, 10, false},
        {"letters are no part of it", answerTenCents, "a.1x", ".1", ProblemKind::Addition, 5, 5, 10, true},
        {"items", answerLargest, "85.5", "85.5", ProblemKind::Multiplication, 9, 950, 8550, true},
    };
    // clang-format on
    constexpr double keyStep = 0.5;
    platform.keyStep = keyStep;
    lesson.gamesStarted = 4;
    currentPlayer(state).name = "Zo\x89";  // code page 437's e with diaeresis
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        visit(c.draws, answerKeys(c.typed));
        ASSERT_EQ(lesson.problems.size(), i + 1) << "case: " << c.name;
        const PosedProblem& posed = lesson.problems.back();
        EXPECT_EQ(posed.game, 4) << "case: " << c.name;
        EXPECT_EQ(posed.player, "Zo\xc3\xab") << "case: " << c.name;
        EXPECT_EQ(posed.kind, c.kind) << "case: " << c.name;
        EXPECT_EQ(posed.first, c.first) << "case: " << c.name;
        EXPECT_EQ(posed.second, c.second) << "case: " << c.name;
        EXPECT_EQ(posed.expectedCents, c.expected) << "case: " << c.name;
        EXPECT_EQ(posed.answer, c.held) << "case: " << c.name;
        EXPECT_EQ(posed.correct, c.correct) << "case: " << c.name;
        // Each key takes the player keyStep, Enter too.
        const double keys = static_cast<double>(c.typed.size() + 1);
        EXPECT_DOUBLE_EQ(posed.seconds, keys * keyStep) << "case: " << c.name;
        // The verdict on the screen is the one recorded.
        EXPECT_EQ(textAt(console.screen(), 21, 14, 5) == "Very ", c.correct) << "case: " << c.name;
        EXPECT_EQ(platform.resultsShared, static_cast<int>(i + 1)) << "case: " << c.name;
        EXPECT_EQ(platform.sharedCsv, lessonCsv(lesson)) << "case: " << c.name;
        EXPECT_EQ(platform.sharedTable, resultsTable(lesson)) << "case: " << c.name;
    }
}

}  // namespace
