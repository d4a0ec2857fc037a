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
        loadTerminfo(c.term, STDOUT_FILENO);
        TerminalFacts got = readTerminalFacts();
        unloadTerminfo();
        // The environment's part is the row's own.
        got.insideTmux = c.facts.insideTmux;
        got.insideScreen = c.facts.insideScreen;
        got.utf8 = c.facts.utf8;
        EXPECT_EQ(got.colours, c.facts.colours) << "case: " << c.name;
        EXPECT_EQ(got.noColourVideo, c.facts.noColourVideo) << "case: " << c.name;
        EXPECT_EQ(got.lineDrawingMap, c.facts.lineDrawingMap) << "case: " << c.name;
        EXPECT_TRUE(got == c.facts) << "case: " << c.name;
    }
}

}  // namespace
