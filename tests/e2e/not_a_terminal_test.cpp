// SPDX-License-Identifier: GPL-3.0-or-later
// Without an interactive terminal, or with one of an unknown type, one clear line and status 1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include "e2e/e2e_checks.h"

namespace e2e {
namespace {

const std::string needsTerminal = "pocketchanger: needs an interactive terminal\n";

TEST(NotATerminal, NoTerminalAtAll) {
    // Standard input from /dev/null, standard output and error into pipes.
    CommandResult result = runCommand({POCKETCHANGER_BINARY}, {"ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.errors, needsTerminal);
    EXPECT_EQ(result.output, "");
}

TEST(NotATerminal, OneSideRedirectedInATerminal) {
    struct Case {
        const char* name;
        std::string redirection;
    };
    const Case cases[] = {
        {"input from /dev/null", "</dev/null"},
        {"output into a file", ">output 2>errors"},
        {"input from a file", "</dev/zero"},
    };
    for (const auto& c : cases) {
        Launch launch = game();
        launch.redirection =
            c.redirection + (c.redirection.find("2>") == std::string::npos ? " 2>errors" : "");
        TmuxSession session(launch);
        // Relative paths land in the session's directory, where the script runs.
        auto status = session.waitForExit();
        ASSERT_TRUE(status.has_value()) << "case: " << c.name << session.capture().picture();
        EXPECT_EQ(*status, 1) << "case: " << c.name;
        EXPECT_EQ(session.readFile("errors"), needsTerminal) << "case: " << c.name;
        EXPECT_EQ(session.readFile("output"), "") << "case: " << c.name;
        EXPECT_TRUE(modesNormal(session.modesAfterExit())) << "case: " << c.name;
    }
}

// Keys from one terminal and the screen on another: refused, as the keys would stay cooked.
TEST(NotATerminal, InputAndOutputOnTwoTerminals) {
    int other = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(grantpt(other), 0);
    ASSERT_EQ(unlockpt(other), 0);
    Launch launch = game();
    launch.redirection = std::string("<") + ptsname(other) + " 2>errors";
    TmuxSession session(launch);
    auto status = session.waitForExit();
    ASSERT_TRUE(status.has_value()) << session.capture().picture();
    EXPECT_EQ(*status, 1);
    EXPECT_EQ(session.readFile("errors"),
              "pocketchanger: standard input and output must be the same terminal\n");
    EXPECT_TRUE(modesNormal(session.modesAfterExit()));
    termios otherModes{};
    ASSERT_EQ(tcgetattr(other, &otherModes), 0);
    EXPECT_NE(otherModes.c_lflag & ICANON, 0u) << "the keys' terminal is left as it was";
    close(other);
}

TEST(NotATerminal, UnknownOrUnusableTerminalType) {
    struct Case {
        const char* name;
        std::string term;
        std::string message;
    };
    const Case cases[] = {
        {"unknown", "no-such-terminal",
         "pocketchanger: unknown terminal type \"no-such-terminal\"\n"},
        {"empty", "", "pocketchanger: TERM is not set, so the terminal type is unknown\n"},
        {"control codes in the name", "\x1b[31mred",
         "pocketchanger: unknown terminal type \"?[31mred\"\n"},
        {"cannot place the cursor", "dumb",
         "pocketchanger: terminal type \"dumb\" cannot place the cursor\n"},
    };
    for (const auto& c : cases) {
        Launch launch = game();
        launch.term = c.term;
        launch.redirection = "2>errors";
        TmuxSession session(launch);
        auto status = session.waitForExit();
        ASSERT_TRUE(status.has_value()) << "case: " << c.name << session.capture().picture();
        EXPECT_EQ(*status, 1) << "case: " << c.name;
        EXPECT_EQ(session.readFile("errors"), c.message) << "case: " << c.name;
        EXPECT_TRUE(modesNormal(session.modesAfterExit())) << "case: " << c.name;
    }
}

}  // namespace
}  // namespace e2e
