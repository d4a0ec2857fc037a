// SPDX-License-Identifier: GPL-3.0-or-later
// The real binary in tmux: the setup screen at its places and colours, and Esc back out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "e2e/e2e_checks.h"

namespace e2e {
namespace {

// User and system processor time of a process so far, in clock ticks; -1 when unreadable.
long processorTicks(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    if (!stat) {
        return -1;
    }
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long user = 0;
    long system = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14) {
            user = std::stol(field);
        } else if (index == 15) {
            system = std::stol(field);
            break;
        }
    }
    return user + system;
}

// Terminal colour numbers of the CGA colours the setup screen uses.
constexpr int cyan = 6;
constexpr int brown = 3;
constexpr int green = 2;
constexpr int lightRed = 9;
constexpr int red = 1;
constexpr int black = 0;

TEST(Startup, SetupScreenAtItsPlacesAndColours) {
    TmuxSession session(game());
    ASSERT_TRUE(waitForSetup(session)) << session.capture().picture();
    CapturedScreen screen = session.capture();
    struct Case {
        const char* name;
        int row;
        int column;
        std::string text;
        int foreground;
    };
    const Case cases[] = {
        {"title", 1, 33, "Pocketchanger", cyan},
        {"byline", 2, 30, "by Quorvin Ashtrell", brown},
        {"question", 12, 1, "How many players in this game (1-4)?", lightRed},
        {"Esc hint", 24, 1, "ESC - Exit to DOS", red},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(screen.text(c.row, c.column, static_cast<int>(c.text.size())), c.text)
            << "case: " << c.name << screen.picture();
        for (int i = 0; i < static_cast<int>(c.text.size()); ++i) {
            const CapturedCell& cell = screen.at(c.row, c.column + i);
            EXPECT_EQ(cell.foreground, c.foreground) << "case: " << c.name << " column " << i;
            EXPECT_EQ(cell.background, black) << "case: " << c.name << " column " << i;
        }
    }
    EXPECT_EQ(screen.at(3, 35).foreground, green);
    EXPECT_EQ(screen.text(3, 37, 1), "-");
    EXPECT_EQ(screen.text(3, 40, 1), "-");
}

// Cleared cells are black too, never the terminal's own background.
TEST(Startup, EveryCellHasABlackBackground) {
    TmuxSession session(game());
    ASSERT_TRUE(waitForSetup(session)) << session.capture().picture();
    CapturedScreen screen = session.capture();
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            ASSERT_EQ(screen.at(row, column).background, black)
                << "case: row " << row << " column " << column << screen.picture();
        }
    }
}

TEST(Startup, EscLeavesWithStatusZeroAndTheTerminalNormal) {
    TmuxSession session(game());
    ASSERT_TRUE(waitForSetup(session)) << session.capture().picture();
    session.sendKeys({"Escape"});
    ASSERT_TRUE(endedCleanly(session));
    // The game's screen is gone with the alternate screen.
    EXPECT_EQ(session.capture().rowText(12).find("How many players"), std::string::npos);
}

// Waiting for a key sleeps in the kernel: an idle prompt takes a tiny share of the processor.
// The times the process was switched out so far, woken or preempted; -1 when unreadable.
long contextSwitches(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    long total = -1;
    for (std::string line; std::getline(status, line);) {
        if (line.find("ctxt_switches:") != std::string::npos) {
            total = std::max(total, 0L) + std::stol(line.substr(line.find(':') + 1));
        }
    }
    return total;
}

// Nothing is due at a still prompt: the wait for a key has no timeout, so nothing wakes it.
TEST(Startup, AStillPromptNeverWakes) {
    TmuxSession session(game());
    ASSERT_TRUE(waitForSetup(session)) << session.capture().picture();
    std::this_thread::sleep_for(200ms);  // the last draw settles
    long before = contextSwitches(session.pid());
    ASSERT_GE(before, 0) << "no context switches read";
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(contextSwitches(session.pid()), before);
}

TEST(Startup, AnIdlePromptCostsAlmostNoProcessorTime) {
    TmuxSession session(game());
    ASSERT_TRUE(waitForSetup(session)) << session.capture().picture();
    auto before = processorTicks(session.pid());
    auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(1500ms);
    auto after = processorTicks(session.pid());
    auto elapsedTicks = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count() *
                        sysconf(_SC_CLK_TCK) / 1000;
    ASSERT_GE(before, 0) << "no processor times read";
    // A spinning loop would take all of them; a tenth is far above an idle wait's share.
    EXPECT_LT(after - before, elapsedTicks / 10) << "ticks used: " << after - before;
}

}  // namespace
}  // namespace e2e
