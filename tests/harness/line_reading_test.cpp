// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the reading of the line mode: the lines a terminal is left with, and the problems.
#include "harness/line_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace harness {
namespace {

TEST(LineReading, TheLinesATerminalIsLeftWith) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"lines end at a return and a line feed", "a b\r\nc", {"a b", "c"}},
        {"a backspace takes a character back", "Anx\b \bn", {"Ann"}},
        {"a whole glyph is taken back", "Jos\xC3\xA9\b \b", {"Jos"}},
        {"a bell shows nothing", "a\ab", {"ab"}},
        {"the last line ended", "a\r\n", {"a", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(linesOfOutput(c.bytes), c.lines) << "case: " << c.name;
    }
    EXPECT_EQ(heardText({"What would you like", "the  score to", "be? 20"}),
              "What would you like the score to be? 20");
}

TEST(LineReading, TheLastProblemHeardWithItsAnswer) {
    struct Case {
        const char* name;
        std::string heard;
        std::optional<int> answer;
    };
    const Case cases[] = {
        {"addition",
         "Ann You are in the Toy Store Here you buy: 1 item at $2.51 1 item at $2.65 Total "
         "purchase is: $",
         516},
        {"change", "Here you buy: 1 item at $5.23 and pay $8.78 Your change is: $", 355},
        {"multiplication", "Here you buy: 3 items at $6.32 ea Your total is: $", 1896},
        {"the last of two",
         "Here you buy: 1 item at $1.00 1 item at $1.00 Total purchase is: $2.00 Very good, Ann "
         "Here you buy: 2 items at $1.50 ea Your total is: $",
         300},
        {"no problem", "Ann press ENTER to roll the dice and move.", std::nullopt},
        {"a price cut short", "Here you buy: 1 item at $2.5", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<ShownProblem> problem = problemHeard(c.heard);
        ASSERT_EQ(problem.has_value(), c.answer.has_value()) << "case: " << c.name;
        if (problem) {
            EXPECT_EQ(problem->answerCents, *c.answer) << "case: " << c.name;
        }
    }
}

}  // namespace
}  // namespace harness
