// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of when the console hands the narrator's words to the platform: once per settled wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "support/scripted_platform.h"

namespace {

TEST(ConsoleNarration, WordsComeOnceEachTimeTheGameWaitsWithNoKeyQueued) {
    struct Case {
        const char* name;
        bool listening;
        bool keysWaitAhead;
        std::size_t narrations;
        std::vector<std::string> lastWords;
    };
    const Case cases[] = {
        {"a platform that does not listen hears nothing", false, false, 0, {}},
        {"key by key, one update a key and the first screen",
         true,
         false,
         5,
         {"Would you like to include MONEY ADDITION problems?"}},
        // The screens passed while keys waited were never seen: the one shown is heard whole.
        {"a paste, one update when it is used up",
         true,
         true,
         1,
         {"Pocketchanger", "by Quorvin Ashtrell", "12-22-2026",
          "Would you like to include MONEY ADDITION problems?", "ESC - Exit to DOS"}},
    };
    for (const Case& c : cases) {
        ScriptedPlatform platform(keysOf("120\r"));
        platform.listening = c.listening;
        platform.keysWaitAhead = c.keysWaitAhead;
        runWholeProgram(platform);
        ASSERT_EQ(platform.narrations.size(), c.narrations) << "case: " << c.name;
        if (c.narrations > 0) {
            EXPECT_EQ(wordsOf(platform.narrations.back().narration), c.lastWords)
                << "case: " << c.name;
            EXPECT_EQ(platform.narrations.back().keysRead, 4) << "case: " << c.name;
        }
    }
}

}  // namespace
