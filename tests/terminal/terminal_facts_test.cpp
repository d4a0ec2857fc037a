// SPDX-License-Identifier: GPL-3.0-or-later
// The facts read from terminfo for each terminal type the tests cover.
#include <gtest/gtest.h>
#include <unistd.h>

#include "terminal/terminal_parts.h"
#include "terminal/terminal_types.h"

namespace {

TEST(TerminalFacts, ReadFromTerminfoByType) {
    for (const TerminalTypeCase& c : terminalTypeCases()) {
        if (c.term == nullptr) {
            EXPECT_THROW(loadTerminfo("no-such-terminal-type", STDOUT_FILENO), TerminalUnavailable)
                << "case: " << c.name;
            continue;
        }
        // The environment's part is the row's own.
        TerminalFacts got = terminalFacts(loadTerminfo(c.term, STDOUT_FILENO),
                                          {c.facts.insideTmux, c.facts.insideScreen, c.facts.utf8});
        EXPECT_EQ(got.colours, c.facts.colours) << "case: " << c.name;
        EXPECT_EQ(got.noColourVideo, c.facts.noColourVideo) << "case: " << c.name;
        EXPECT_EQ(got.lineDrawingMap, c.facts.lineDrawingMap) << "case: " << c.name;
        EXPECT_TRUE(got == c.facts) << "case: " << c.name;
    }
}

}  // namespace
