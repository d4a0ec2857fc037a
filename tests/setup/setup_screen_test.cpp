// SPDX-License-Identifier: GPL-3.0-or-later
// The setup screen on the screen model: texts, colours, ignored keys and the problem kinds.
#include "setup/setup_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_run.h"
#include "support/screen_text.h"

namespace {

const std::string escHint = "ESC - Exit to DOS" + std::string(27, ' ');
const std::string playerQuestion = "How many players in this game (1-4)? ";
const std::string winningQuestion = "What would you like the winning score to be? ";
const std::string additionQuestion = "Would you like to include MONEY ADDITION problems? ";
const std::string subtractionQuestion = "Would you like to include MONEY SUBTRACTION problems? ";
const std::string multiplicationQuestion =
    "Would you like to include MONEY MULTIPLICATION problems? ";
const std::string mustSelect = "You MUST select at at least one type of problem!";

// Row 12 as a question leaves it: the question, then blanks up to column 78.
std::string questionRow(const std::string& question) {
    return question + std::string(78 - question.size(), ' ');
}

RunEnd runSetupOn(ScreenRun& run) {
    return run.run([&] { run.state.options = askOptions(run.console); });
}

TEST(SetupScreen, AsksForThePlayerCountAndWaitsInBlack) {
    ScreenRun run;
    ASSERT_EQ(runSetupOn(run), RunEnd::KeysRanOut);
    const Screen& screen = run.screen();
    EXPECT_EQ(textAt(screen, 1, 33, 13), "Pocketchanger");
    EXPECT_EQ(textAt(screen, 24, 1, 44), escHint);
    EXPECT_TRUE(runHasColour(screen, 24, 1, 44, 4));
    EXPECT_EQ(textAt(screen, 12, 1, 80), playerQuestion + std::string(43, ' '));
    EXPECT_TRUE(runHasColour(screen, 12, 1, 37, 12));
    EXPECT_EQ(run.console.cursorRow(), 12);
    EXPECT_EQ(run.console.cursorColumn(), 38);
    EXPECT_EQ(run.console.foreground(), 0);
    EXPECT_EQ(run.console.background(), 0);
    // The player sees the question before the first key is read.
    EXPECT_EQ(run.platform.lastScreen, screen);
}

TEST(SetupScreen, IgnoresEveryOtherKeyAtThePlayerCount) {
    ScreenRun untouched;
    ASSERT_EQ(runSetupOn(untouched), RunEnd::KeysRanOut);

    struct Case {
        const char* name;
        KeyPress key;
    };
    const std::vector<Case> cases = {
        {"0", "0"},
        {"5", "5"},
        {"6", "6"},
        {"7", "7"},
        {"8", "8"},
        {"9", "9"},
        {"letter", "a"},
        {"Y", "Y"},
        {"Enter", "\r"},
        {"blank", " "},
        {"Tab", "\t"},
        {"Ctrl-C", "\x03"},
        {"F1", extendedKey(scan::f1)},
        {"F12", extendedKey(scan::f12)},
        {"Up", extendedKey(scan::up)},
        {"Left", extendedKey(scan::left)},
        {"Home", extendedKey(scan::home)},
        {"Ctrl-Break", extendedKey(scan::ctrlBreak)},
        {"extended key whose scan code is the digit 2", extendedKey('2')},
        {"Alt-2", extendedKey(scan::alt1 + 1)},
    };
    for (const Case& c : cases) {
        ScreenRun run({c.key});
        EXPECT_EQ(runSetupOn(run), RunEnd::KeysRanOut) << "case: " << c.name;
        EXPECT_EQ(run.platform.keysRead, 1) << "case: " << c.name;
        EXPECT_EQ(run.screen(), untouched.screen()) << "case: " << c.name;
    }
}

TEST(SetupScreen, TakesTheDigitsOneToFour) {
    struct Case {
        const char* name;
        std::vector<KeyPress> keys;
        int playerCount;
    };
    const std::vector<Case> cases = {
        {"1", script({"1"}), 1},
        {"2", script({"2"}), 2},
        {"3", script({"3"}), 3},
        {"4", script({"4"}), 4},
        {"after ignored keys", script({"09x", extendedKey(scan::f1), "3"}), 3},
    };
    for (const Case& c : cases) {
        ScreenRun asked(c.keys);
        EXPECT_EQ(runSetupOn(asked), RunEnd::KeysRanOut) << "case: " << c.name;
        // The winning amount is asked next, on the same row.
        EXPECT_EQ(textAt(asked.screen(), 12, 1, 78), questionRow(winningQuestion))
            << "case: " << c.name;
        std::vector<KeyPress> keys = c.keys;
        keys.insert(keys.end(), {"N", "\r", "y", "y", "y"});
        ScreenRun run(keys);
        run.state.options.playerCount = 0;
        EXPECT_EQ(runSetupOn(run), RunEnd::Returned) << "case: " << c.name;
        EXPECT_EQ(run.state.options.playerCount, c.playerCount) << "case: " << c.name;
    }
}

TEST(SetupScreen, ReturnsTheWinningAmountTypedOrTheDefault) {
    struct Case {
        const char* name;
        std::vector<KeyPress> keys;
        float winningAmount;
    };
    const std::vector<Case> cases = {
        {"N keeps the default", script({"2N\ryyy"}), 100.0f},
        {"a typed amount", script({"2250\ryyy"}), 250.0f},
    };
    for (const Case& c : cases) {
        ScreenRun run(c.keys);
        // Nothing of an earlier game's options carries over.
        run.state.options.winningAmount = 55.0f;
        EXPECT_EQ(runSetupOn(run), RunEnd::Returned) << "case: " << c.name;
        EXPECT_EQ(run.state.options.winningAmount, c.winningAmount) << "case: " << c.name;
        EXPECT_EQ(run.state.options.playerCount, 2) << "case: " << c.name;
    }
}

TEST(SetupScreen, AsksTheProblemKindsOneAtATimeOnRowTwelve) {
    struct Case {
        const char* name;
        std::string answers;
        const std::string* question;
    };
    const std::vector<Case> cases = {
        {"first", "", &additionQuestion},
        {"second", "Y", &subtractionQuestion},
        {"third", "YN", &multiplicationQuestion},
        {"ignored keys keep the question", "Yx1 ", &subtractionQuestion},
    };
    for (const Case& c : cases) {
        ScreenRun run(script({"1N\r", c.answers}));
        EXPECT_EQ(runSetupOn(run), RunEnd::KeysRanOut) << "case: " << c.name;
        int length = static_cast<int>(c.question->size());
        EXPECT_EQ(textAt(run.screen(), 12, 1, 78), questionRow(*c.question)) << "case: " << c.name;
        EXPECT_TRUE(runHasColour(run.screen(), 12, 1, length, 12)) << "case: " << c.name;
        EXPECT_EQ(run.console.foreground(), 0) << "case: " << c.name;
        EXPECT_EQ(run.console.cursorColumn(), length + 1) << "case: " << c.name;
    }
}

TEST(SetupScreen, SetsTheProblemKindSwitchesFromTheAnswers) {
    struct Case {
        const char* name;
        std::string answers;
        bool addition;
        bool subtraction;
        bool multiplication;
    };
    const std::vector<Case> cases = {
        {"all yes", "YYY", true, true, true},
        {"lower-case yes", "yyy", true, true, true},
        {"addition only", "YNN", true, false, false},
        {"subtraction only", "nyn", false, true, false},
        {"multiplication only", "NnY", false, false, true},
        {"mixed case", "yNY", true, false, true},
        {"other keys ignored", "aY 7N\tqN", true, false, false},
        {"after a repeat", "NNNnYn", false, true, false},
    };
    for (const Case& c : cases) {
        ScreenRun run(script({"4N\r", c.answers}));
        ASSERT_EQ(runSetupOn(run), RunEnd::Returned) << "case: " << c.name;
        EXPECT_TRUE(run.platform.keys.empty()) << "case: " << c.name;
        EXPECT_EQ(run.state.options.playerCount, 4) << "case: " << c.name;
        EXPECT_EQ(includesKind(run.state.options, ProblemKind::Addition), c.addition)
            << "case: " << c.name;
        EXPECT_EQ(includesKind(run.state.options, ProblemKind::Subtraction), c.subtraction)
            << "case: " << c.name;
        EXPECT_EQ(includesKind(run.state.options, ProblemKind::Multiplication), c.multiplication)
            << "case: " << c.name;
    }
}

TEST(SetupScreen, ShowsTheMessageAfterThreeNoesUntilAYesClearsIt) {
    const std::string blanks(48, ' ');
    struct Case {
        const char* name;
        std::string answers;
        const std::string* row16;
        int row16Colour;
        const std::string* question;
    };
    // Before any yes, row 16 keeps the colour of the cleared title screen.
    const std::vector<Case> cases = {
        {"a no leaves row 16 alone", "N", &blanks, 3, &subtractionQuestion},
        {"a yes clears row 16", "Y", &blanks, 7, &subtractionQuestion},
        {"three noes", "NNN", &mustSelect, 4, &additionQuestion},
        {"lower-case noes", "nnn", &mustSelect, 4, &additionQuestion},
        {"a no keeps the message", "NNNN", &mustSelect, 4, &subtractionQuestion},
        {"a yes clears the message", "NNNNY", &blanks, 7, &multiplicationQuestion},
        {"a lower-case yes clears it", "NNNy", &blanks, 7, &subtractionQuestion},
    };
    for (const Case& c : cases) {
        ScreenRun run(script({"1N\r", c.answers}));
        ASSERT_EQ(runSetupOn(run), RunEnd::KeysRanOut) << "case: " << c.name;
        EXPECT_EQ(textAt(run.screen(), 16, 1, 48), *c.row16) << "case: " << c.name;
        EXPECT_TRUE(runHasColour(run.screen(), 16, 1, 48, c.row16Colour)) << "case: " << c.name;
        EXPECT_EQ(textAt(run.screen(), 12, 1, 78), questionRow(*c.question)) << "case: " << c.name;
    }
}

TEST(SetupScreen, AYesClearsRowSixteenUpToColumn78) {
    ScreenRun run(script({"1N\rNNNY"}));
    ASSERT_EQ(runSetupOn(run), RunEnd::KeysRanOut);
    EXPECT_EQ(textAt(run.screen(), 16, 1, 78), std::string(78, ' '));
    EXPECT_TRUE(runHasColour(run.screen(), 16, 1, 78, 7));
    EXPECT_TRUE(runHasColour(run.screen(), 16, 79, 2, 3));
}

TEST(SetupScreen, RepeatsAsOftenAsNoKindIsChosen) {
    ScreenRun run(script({"1N\rNNNNNNNNNyNN"}));
    ASSERT_EQ(runSetupOn(run), RunEnd::Returned);
    EXPECT_TRUE(includesKind(run.state.options, ProblemKind::Addition));
    EXPECT_FALSE(includesKind(run.state.options, ProblemKind::Subtraction));
    EXPECT_FALSE(includesKind(run.state.options, ProblemKind::Multiplication));
}

TEST(SetupScreen, EscAtAnyPromptEndsTheProgramOnACleanScreen) {
    struct Case {
        const char* name;
        std::string before;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"player count", ""},
        {"player count after ignored keys", "09"},
        {"addition", "1N\r"},
        {"subtraction", "1N\rY"},
        {"multiplication", "1N\rYN"},
        {"after the message", "1N\rNNN"},
    };
    // clang-format on
    for (const Case& c : cases) {
        ScreenRun run(script({c.before, "\x1b", "1"}));
        ASSERT_EQ(runSetupOn(run), RunEnd::ProgramExited) << "case: " << c.name;
        EXPECT_EQ(run.exitStatus, 0) << "case: " << c.name;
        EXPECT_TRUE(screenIsBlank(run.screen(), 7, 0)) << "case: " << c.name;
        EXPECT_EQ(run.console.foreground(), 7) << "case: " << c.name;
        // The program ends at the Esc itself.
        EXPECT_EQ(run.platform.keys.size(), 1u) << "case: " << c.name;
    }
}

}  // namespace
