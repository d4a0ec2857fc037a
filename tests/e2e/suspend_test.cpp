// SPDX-License-Identifier: GPL-3.0-or-later
// Stopped and brought back from an interactive shell, as a person does it: the terminal is the
// shell's while the game is stopped, and the game comes back whole, in raw mode, where it was.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "e2e/e2e_checks.h"

namespace e2e {
namespace {

const std::string amountQuestion = "What would you like the winning score to be? ";

// The game started from the shell, the only child of the shell.
int childOf(int shell) {
    std::ifstream children("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) +
                           "/children");
    int child = 0;
    children >> child;
    return child;
}

bool stopped(int process) {
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string pid, name, state;
    stat >> pid >> name >> state;
    return state == "T";
}

bool waitUntil(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + screenWait;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// The shell runs a command line and writes what it printed to a file of the session's.
std::string shellOutput(TmuxSession& session, const std::string& command, const std::string& file) {
    session.sendText(command + " > " + file + "; mv " + file + " " + file + ".done\n");
    waitUntil([&] { return !session.readFile(file + ".done").empty(); });
    return session.readFile(file + ".done");
}

TEST(Suspend, StoppedThenBroughtBackFromTheShell) {
    struct Case {
        const char* name;
        int signalNumber;
        bool givesTerminalBack;  // a stop the program sees; SIGSTOP it cannot
    };
    const Case cases[] = {{"SIGTSTP", SIGTSTP, true},
                          {"SIGTTIN", SIGTTIN, true},
                          {"SIGTTOU", SIGTTOU, true},
                          {"SIGSTOP", SIGSTOP, false}};
    for (const Case& c : cases) {
        Launch shell = game();
        shell.program = "bash";
        shell.arguments = {"--norc", "--noprofile", "-i"};
        shell.environment = {"PS1=$ "};
        TmuxSession session(shell);
        ASSERT_TRUE(session.waitForText(2, 1, "$"))
            << "case: " << c.name << session.capture().picture();
        session.sendText(std::string(POCKETCHANGER_BINARY) + "\n");
        ASSERT_TRUE(waitForSetup(session)) << "case: " << c.name << session.capture().picture();
        session.sendText("1");
        ASSERT_TRUE(session.waitForText(questionRow, 1, amountQuestion)) << "case: " << c.name;
        session.sendText("12");
        ASSERT_TRUE(session.waitForText(questionRow, 1, amountQuestion + "12"))
            << "case: " << c.name << session.capture().picture();

        int program = childOf(session.pid());
        ASSERT_GT(program, 0) << "case: " << c.name;
        kill(program, c.signalNumber);
        ASSERT_TRUE(waitUntil([&] { return stopped(program); })) << "case: " << c.name;
        ASSERT_TRUE(session.waitFor([](const CapturedScreen& s) {
            return s.picture().find("Stopped") != std::string::npos;
        })) << "case: "
            << c.name << session.capture().picture();
        if (c.givesTerminalBack) {
            EXPECT_EQ(session.paneFormat("#{alternate_on}"), "0") << "case: " << c.name;
            EXPECT_EQ(session.paneFormat("#{cursor_flag}"), "1") << "case: " << c.name;
            std::string modes = shellOutput(session, "stty -a", "stopped");
            EXPECT_TRUE(modesNormal(modes)) << "case: " << c.name << "\n" << modes;
        }

        session.sendText("fg\n");
        // The whole screen again, from the model, on its own rows.
        ASSERT_TRUE(session.waitFor([](const CapturedScreen& s) {
            return s.text(1, 33, 13) == "Pocketchanger" &&
                   s.text(questionRow, 1, 47) == amountQuestion + "12" &&
                   s.text(24, 1, 17) == "ESC - Exit to DOS";
        })) << "case: "
            << c.name << session.capture().picture();
        EXPECT_EQ(session.paneFormat("#{alternate_on}"), "1") << "case: " << c.name;
        CapturedScreen screen = session.capture();
        EXPECT_TRUE(showsText(screen, questionRow, 1, amountQuestion + "12", cga::lightRed))
            << "case: " << c.name;
        EXPECT_TRUE(showsBlanks(screen, 14, 1, 80)) << "case: " << c.name << screen.picture();
        EXPECT_TRUE(session.waitForCursor(questionRow, 48)) << "case: " << c.name;

        // Raw mode: a key acts at once, with no echo and no Enter.
        session.sendText("3");
        ASSERT_TRUE(session.waitForText(questionRow, 1, amountQuestion + "123"))
            << "case: " << c.name << session.capture().picture();
        session.sendKeys({"Enter"});
        ASSERT_TRUE(session.waitForText(questionRow, 1, "Would you like to include MONEY ADDITION"))
            << "case: " << c.name << session.capture().picture();
        sendLoneEscape(session.driver());
        ASSERT_TRUE(waitUntil([&] { return kill(program, 0) != 0; }))
            << "case: " << c.name << session.capture().picture();
        EXPECT_EQ(session.paneFormat("#{alternate_on}"), "0") << "case: " << c.name;
        std::string modes = shellOutput(session, "stty -a", "after");
        EXPECT_TRUE(modesNormal(modes)) << "case: " << c.name << "\n" << modes;
    }
}

}  // namespace
}  // namespace e2e
