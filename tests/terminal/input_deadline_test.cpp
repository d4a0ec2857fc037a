// SPDX-License-Identifier: GPL-3.0-or-later
// The one deadline of the wait for input.
#include "terminal/input_deadline.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;

TEST(InputDeadline, TheEarliestOfWhatIsDue) {
    const WaitClock::time_point start{};
    struct Case {
        const char* name;
        WaitFacts facts;
        std::optional<WaitClock::time_point> deadline;
    };
    const Case cases[] = {
        {"a still prompt: no timeout at all", {}, std::nullopt},
        {"a lone Esc waits the Esc delay",
         {.inputPending = true, .loneEscape = true, .inputSince = start},
         start + milliseconds(25)},
        {"a lone Esc with ESCDELAY=0 is due at once",
         {.inputPending = true,
          .loneEscape = true,
          .inputSince = start,
          .escapeDelay = milliseconds(0)},
         start},
        {"the rest of a sequence may be slow",
         {.inputPending = true, .inputSince = start},
         start + sequenceWait},
        {"a long Esc delay holds for a sequence too",
         {.inputPending = true, .inputSince = start, .escapeDelay = milliseconds(300)},
         start + milliseconds(300)},
        {"a blink alone", {.nextBlink = start + milliseconds(250)}, start + milliseconds(250)},
        {"a blink before the Esc delay ends",
         {.inputPending = true,
          .loneEscape = true,
          .inputSince = start,
          .nextBlink = start + milliseconds(10)},
         start + milliseconds(10)},
        {"the Esc delay before the blink",
         {.inputPending = true,
          .loneEscape = true,
          .inputSince = start,
          .nextBlink = start + milliseconds(200)},
         start + milliseconds(25)},
        {"the wait counts from the last byte",
         {.inputPending = true, .loneEscape = true, .inputSince = start + milliseconds(40)},
         start + milliseconds(65)},
        {"a lone Esc with nothing pending is no wait", {.loneEscape = true}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nextDeadline(c.facts), c.deadline) << "case: " << c.name;
    }
}

}  // namespace
