// SPDX-License-Identifier: GPL-3.0-or-later
// The winning-amount question: accepted and refused lines, and rows 12, 16 and 17.
#include "setup/winning_amount.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_run.h"
#include "support/screen_text.h"

namespace {

const std::string question = "What would you like the winning score to be? ";
const std::string rangeMessage = "The score must be between 20 and 999";

RunEnd askOn(ScreenRun& run) {
    return run.run([&] { run.state.options.winningAmount = askWinningAmount(run.console); });
}

TEST(WinningAmount, AsksOnAClearedRowTwelveAndEchoesInItsColour) {
    ScreenRun run(script({"250"}));
    fillRow(run.console, 12, 'X', 5);
    ASSERT_EQ(askOn(run), RunEnd::KeysRanOut);
    const Screen& screen = run.screen();
    EXPECT_EQ(textAt(screen, 12, 1, 80), question + "250" + std::string(30, ' ') + "XX");
    EXPECT_TRUE(runHasColour(screen, 12, 1, 78, 12));
    EXPECT_TRUE(runHasColour(screen, 12, 79, 2, 5));
}

TEST(WinningAmount, AcceptsAmountsFrom20To999) {
    struct Case {
        const char* name;
        std::string line;
        float amount;
    };
    const std::vector<Case> cases = {
        {"lowest", "20", 20.0f},
        {"highest", "999", 999.0f},
        {"with a fraction", "50.5", 50.5f},
        {"fraction just inside", "998.99", 998.99f},
        {"leading blanks and a trailing word", "  250 dollars", 250.0f},
        {"blanks inside the number", "3 00", 300.0f},
        {"exponent", "1e2", 100.0f},
        {"hexadecimal", "&H64", 100.0f},
        {"N keeps 100", "N", 100.0f},
        {"n keeps 100", "n", 100.0f},
    };
    for (const Case& c : cases) {
        ScreenRun run(script({c.line, "\r", "9"}));
        ASSERT_EQ(askOn(run), RunEnd::Returned) << "case: " << c.name;
        EXPECT_EQ(run.state.options.winningAmount, c.amount) << "case: " << c.name;
        EXPECT_EQ(run.platform.keys.size(), 1u) << "case: " << c.name;
        EXPECT_EQ(textAt(run.screen(), 16, 1, 36), std::string(36, ' ')) << "case: " << c.name;
    }
}

TEST(WinningAmount, RefusesEverythingElseWithTheRangeMessage) {
    struct Case {
        const char* name;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"just below", "19.99"},
        {"just above", "999.5"},
        // These round to 20 and 999 in single precision, but the typed number decides.
        {"a hair below", "19.9999999"},
        {"a hair above", "999.00001"},
        {"zero", "0"},
        {"negative", "-50"},
        {"a thousand", "1000"},
        {"NO", "NO"},
        {"no", "no"},
        {"N with a blank", "N "},
        {"empty line", ""},
        {"a word", "plenty"},
        {"beyond the double range", "1e999"},
    };
    for (const Case& c : cases) {
        ScreenRun run(script({c.line, "\r"}));
        ASSERT_EQ(askOn(run), RunEnd::KeysRanOut) << "case: " << c.name;
        EXPECT_EQ(run.state.options.winningAmount, 100.0f) << "case: " << c.name;
        EXPECT_EQ(textAt(run.screen(), 16, 1, 37), rangeMessage + " ") << "case: " << c.name;
        EXPECT_TRUE(runHasColour(run.screen(), 16, 1, 36, 4)) << "case: " << c.name;
        // The next line is read below the message, echoed in its colour.
        EXPECT_EQ(run.console.cursorRow(), 17) << "case: " << c.name;
        EXPECT_EQ(run.console.cursorColumn(), 1) << "case: " << c.name;
        EXPECT_EQ(run.console.foreground(), 4) << "case: " << c.name;
    }
}

TEST(WinningAmount, AnAmountOnRowSeventeenClearsTheMessageAndStays) {
    struct Case {
        const char* name;
        std::vector<KeyPress> keys;
        std::string row17;
        float amount;
    };
    const std::vector<Case> cases = {
        {"one refusal", script({"abc\r250\r"}), "250", 250.0f},
        {"several refusals", script({"5\r1000\rno\r300\r"}), "300", 300.0f},
        {"N after a refusal", script({"x\rN\r"}), "N", 100.0f},
    };
    for (const Case& c : cases) {
        ScreenRun run(c.keys);
        ASSERT_EQ(askOn(run), RunEnd::Returned) << "case: " << c.name;
        EXPECT_EQ(run.state.options.winningAmount, c.amount) << "case: " << c.name;
        int length = static_cast<int>(c.row17.size());
        EXPECT_EQ(textAt(run.screen(), 17, 1, length), c.row17) << "case: " << c.name;
        EXPECT_TRUE(runHasColour(run.screen(), 17, 1, length, 4)) << "case: " << c.name;
        // The question is not asked again.
        EXPECT_EQ(textAt(run.screen(), 12, 1, 45), question) << "case: " << c.name;
    }
}

TEST(WinningAmount, RowSixteenIsClearedOnlyByAValidAmount) {
    struct Case {
        const char* name;
        std::string keys;
        std::string row16;
        int colour;
    };
    const std::vector<Case> cases = {
        {"a valid amount clears it", "x\r40\r", std::string(78, ' '), 7},
        {"N leaves it", "x\rN\r", rangeMessage + std::string(42, ' '), 4},
    };
    for (const Case& c : cases) {
        ScreenRun run(script({c.keys}));
        ASSERT_EQ(askOn(run), RunEnd::Returned) << "case: " << c.name;
        EXPECT_EQ(textAt(run.screen(), 16, 1, 78), c.row16) << "case: " << c.name;
        EXPECT_TRUE(runHasColour(run.screen(), 16, 1, 36, c.colour)) << "case: " << c.name;
    }
}

TEST(WinningAmount, EscErasesTheLineInsteadOfEndingTheProgram) {
    ScreenRun run(script({"5\x1b", "30\r"}));
    ASSERT_EQ(askOn(run), RunEnd::Returned);
    EXPECT_EQ(run.state.options.winningAmount, 30.0f);
}

}  // namespace
