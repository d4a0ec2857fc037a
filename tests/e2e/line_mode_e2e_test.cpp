// SPDX-License-Identifier: GPL-3.0-or-later
// The line mode of the real binary in pseudo-terminals of several sizes: a whole game played
// from the lines alone, not one escape sequence, no line wider than the terminal, and the
// terminal's modes as they were when it ends; what is typed ahead shown in its place.
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "harness/line_reading.h"
#include "harness/pty_session.h"

namespace {

using namespace std::chrono_literals;

// Every byte the game wrote, and how far the player has read what it says.
struct LineSession {
    PtySession pty;
    std::string output;
    std::size_t readUpTo = 0;  // in the heard text: what came before the last key
};

std::string heard(const LineSession& session) {
    return harness::heardText(harness::linesOfOutput(session.output));
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The waits of the game, by the words that end what it says before each.
const std::vector<std::string> waitEnds{"press ENTER to roll the dice and move.", "Press ENTER",
                                        "play:", "$", "How many players in this game (1-4)?"};

// What the game said since the last key, once it waits again: it ends with a wait's words.
std::optional<std::string> nextWait(LineSession& session) {
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline && !session.pty.ended) {
        std::string said = heard(session).substr(std::min(session.readUpTo, heard(session).size()));
        for (const std::string& end : waitEnds) {
            if (endsWith(said, end)) {
                return said;
            }
        }
        session.output += readOnce(session.pty, 200ms);
    }
    return std::nullopt;
}

// Waits for the words, then sends the keys.
bool answer(LineSession& session, const std::string& words, const std::string& keys) {
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (heard(session).find(words, session.readUpTo) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= deadline || session.pty.ended) {
            return false;
        }
        session.output += readOnce(session.pty, 200ms);
    }
    session.readUpTo = heard(session).size();
    sendKeys(session.pty, keys);
    return true;
}

void send(LineSession& session, const std::string& keys) {
    session.readUpTo = heard(session).size();
    sendKeys(session.pty, keys);
}

// One player's game to $20 from what the lines say: rolls, answers each problem rightly, plays
// the lottery, and leaves from the setup screen after the win. The turns it took, or none.
std::optional<int> playFromTheLines(LineSession& session) {
    const std::vector<std::pair<std::string, std::string>> setup{
        {"How many players in this game (1-4)?", "1"},
        {"What would you like the winning score to be?", "20\r"},
        {"Would you like to include MONEY ADDITION problems?", "Y"},
        {"Would you like to include MONEY SUBTRACTION problems?", "Y"},
        {"Would you like to include MONEY MULTIPLICATION problems?", "Y"},
        {"Player 1, please enter your name:", "Ann\r"},
    };
    for (const auto& [words, keys] : setup) {
        if (!answer(session, words, keys)) {
            return std::nullopt;
        }
    }
    for (int turns = 0; turns < 300;) {
        std::optional<std::string> said = nextWait(session);
        if (!said) {
            return std::nullopt;
        }
        if (said->find("CONGRATULATIONS") != std::string::npos) {
            // Any key starts a new game; Esc at its first question leaves.
            send(session, "\r");
            if (!answer(session, "How many players in this game (1-4)?", "\x1b")) {
                return std::nullopt;
            }
            return turns;
        }
        if (endsWith(*said, "press ENTER to roll the dice and move.")) {
            ++turns;
            send(session, "\r");
        } else if (endsWith(*said, "play:")) {
            send(session, "123");
        } else if (endsWith(*said, "$")) {
            std::optional<harness::ShownProblem> problem = harness::problemHeard(*said);
            if (!problem) {
                ADD_FAILURE() << "no problem in: " << *said;
                return std::nullopt;
            }
            send(
                session,
                harness::amountText(problem->answerCents, harness::AmountForm::TwoDecimals) + "\r");
        } else {
            ADD_FAILURE() << "no wait in: " << *said;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The modes a new pseudo-terminal starts with, as the game's was given.
termios freshModes() {
    int master = -1;
    int slave = -1;
    termios modes{};
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) == 0) {
        tcgetattr(slave, &modes);
        close(slave);
        close(master);
    }
    return modes;
}

bool sameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && a.c_cc[VMIN] == b.c_cc[VMIN] &&
           a.c_cc[VTIME] == b.c_cc[VTIME] && a.c_cc[VINTR] == b.c_cc[VINTR] &&
           a.c_cc[VERASE] == b.c_cc[VERASE];
}

TEST(LineMode, AWholeGameFromTheLinesAloneInTerminalsOfSeveralSizes) {
    struct Case {
        const char* name;
        int rows;
        int columns;
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
    };
    const Case cases[] = {
        {"--lines at 80x24", 24, 80, {"--lines"}, {}},
        {"ACCESSIBLE=1 at 40x12", 12, 40, {}, {"ACCESSIBLE=1"}},
        {"--lines at 80x24 without UTF-8", 24, 80, {"--lines"}, {"LANG=C", "LC_ALL=C"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{POCKETCHANGER_BINARY};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        std::vector<std::string> environment{"ASAN_OPTIONS=detect_leaks=0"};
        environment.insert(environment.end(), c.environment.begin(), c.environment.end());
        LineSession session{startInPty(argv, "xterm-256color", {c.rows, c.columns, environment}),
                            "", 0};
        std::optional<int> turns = playFromTheLines(session);
        // Every byte to the last: the end of output comes once the game has closed the pty.
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (turns && !session.pty.ended && std::chrono::steady_clock::now() < deadline) {
            session.output += readOnce(session.pty, 100ms);
        }
        termios after{};
        bool read = tcgetattr(session.pty.master, &after) == 0;
        int status = waitForExit(session.pty, 10s);

        std::string tail =
            heard(session).substr(heard(session).size() > 300 ? heard(session).size() - 300 : 0);
        ASSERT_TRUE(turns.has_value())
            << "case: " << c.name << ", the game as heard ends: " << tail;
        EXPECT_GT(*turns, 0) << "case: " << c.name;
        EXPECT_EQ(status, 0) << "case: " << c.name;
        EXPECT_EQ(session.output.find('\x1b'), std::string::npos)
            << "case: " << c.name << ", an escape byte";
        if (std::ranges::find(c.environment, "LC_ALL=C") != c.environment.end()) {
            EXPECT_TRUE(
                std::all_of(session.output.begin(), session.output.end(),
                            [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
                << "case: " << c.name << ", a byte beyond ASCII";
        }
        for (const char* boxOrBlock : {"\xE2\x94", "\xE2\x95", "\xE2\x96"}) {
            EXPECT_EQ(session.output.find(boxOrBlock), std::string::npos)
                << "case: " << c.name << ", a box or block glyph";
        }
        for (const std::string& line : harness::linesOfOutput(session.output)) {
            EXPECT_LE(harness::cellCount(line), c.columns) << "case: " << c.name << ": " << line;
        }
        EXPECT_TRUE(endsWith(session.output, "\r\n"))
            << "case: " << c.name << ", the last line ended";
        ASSERT_TRUE(read) << "case: " << c.name;
        EXPECT_TRUE(sameModes(after, freshModes())) << "case: " << c.name << ", the modes";
    }
}

// The whole setup typed ahead in one write, as a quick typist or a paste gives it: every
// question is still shown, each text echoed where it was typed, in the order of the game.
TEST(LineMode, WhatIsTypedAheadIsShownInItsPlace) {
    LineSession session{
        startInPty({POCKETCHANGER_BINARY, "--lines"}, "xterm-256color", {24, 80, {}}), "", 0};
    ASSERT_TRUE(answer(session, "How many players in this game (1-4)?", "120\rYNYAnn\r"));
    std::optional<std::string> said = nextWait(session);
    ASSERT_TRUE(said.has_value()) << heard(session);
    const std::string text = heard(session);
    std::size_t at = 0;
    for (const char* expected :
         {"What would you like the winning score to be? 20 ",
          "Would you like to include MONEY ADDITION problems?",
          "Would you like to include MONEY SUBTRACTION problems?",
          "Would you like to include MONEY MULTIPLICATION problems?",
          "Player 1, please enter your name: Ann ", "press ENTER to roll the dice and move."}) {
        const std::size_t found = text.find(expected, at);
        EXPECT_NE(found, std::string::npos) << "case: " << expected << "\nheard: " << text;
        at = found == std::string::npos ? at : found;
    }
    sendKeys(session.pty, "\x1b");
    EXPECT_EQ(waitForExit(session.pty, 10s), 0);
}

}  // namespace
