// SPDX-License-Identifier: GPL-3.0-or-later
// Every way out gives the terminal back: normal modes, cursor shown, attributes reset, the
// shell's screen back, and an exit status that tells how the program ended.
#include <gtest/gtest.h>
#include <signal.h>

#include "e2e/e2e_checks.h"

namespace e2e {
namespace {

// After the program, the shell prints with its own colours on its own screen.
void expectTerminalGivenBack(TmuxSession& session, const std::string& name) {
    std::string modes = session.modesAfterExit();
    EXPECT_TRUE(modesNormal(modes)) << "case: " << name << "\n" << modes;
    EXPECT_EQ(session.paneFormat("#{alternate_on}"), "0") << "case: " << name;
    EXPECT_EQ(session.paneFormat("#{cursor_flag}"), "1") << "case: " << name;
    ASSERT_TRUE(session.waitFor([](const CapturedScreen& s) {
        return s.picture().find("shell after the program") != std::string::npos;
    })) << "case: "
        << name << session.capture().picture();
    CapturedScreen screen = session.capture();
    EXPECT_EQ(screen.text(1, 1, 24), "shell before the program") << "case: " << name;
    for (int row = 1; row <= 25; ++row) {
        if (screen.rowText(row).find("shell after the program") == 0) {
            const CapturedCell& cell = screen.at(row, 1);
            EXPECT_EQ(cell.foreground, defaultColour) << "case: " << name;
            EXPECT_EQ(cell.background, defaultColour) << "case: " << name;
            EXPECT_FALSE(cell.bold || cell.blink || cell.reverse) << "case: " << name;
        }
    }
}

TEST(Restore, EverySignalThatEndsTheProgram) {
    struct Case {
        const char* name;
        int signalNumber;
    };
    const Case cases[] = {
        {"SIGINT", SIGINT},       {"SIGTERM", SIGTERM},   {"SIGHUP", SIGHUP},
        {"SIGQUIT", SIGQUIT},     {"SIGSEGV", SIGSEGV},   {"SIGBUS", SIGBUS},
        {"SIGFPE", SIGFPE},       {"SIGABRT", SIGABRT},   {"SIGILL", SIGILL},
        {"SIGUSR1", SIGUSR1},     {"SIGUSR2", SIGUSR2},   {"SIGALRM", SIGALRM},
        {"SIGPIPE", SIGPIPE},     {"SIGXCPU", SIGXCPU},   {"SIGXFSZ", SIGXFSZ},
        {"SIGTRAP", SIGTRAP},     {"SIGSYS", SIGSYS},     {"SIGVTALRM", SIGVTALRM},
        {"SIGPROF", SIGPROF},     {"SIGIO", SIGIO},       {"SIGPWR", SIGPWR},
        {"SIGSTKFLT", SIGSTKFLT}, {"SIGRTMIN", SIGRTMIN}, {"SIGRTMAX", SIGRTMAX},
    };
    for (const auto& c : cases) {
        TmuxSession session(game());
        ASSERT_TRUE(waitForSetup(session)) << "case: " << c.name << session.capture().picture();
        session.signal(c.signalNumber);
        auto status = session.waitForExit();
        ASSERT_TRUE(status.has_value()) << "case: " << c.name << session.capture().picture();
        EXPECT_EQ(*status, 128 + c.signalNumber) << "case: " << c.name;
        expectTerminalGivenBack(session, c.name);
    }
}

// A signal that does not end a process by default leaves the game playing.
TEST(Restore, SignalsThatEndNothingChangeNothing) {
    TmuxSession session(game());
    ASSERT_TRUE(waitForSetup(session)) << session.capture().picture();
    for (int signalNumber : {SIGCHLD, SIGURG, SIGWINCH, SIGCONT}) {
        session.signal(signalNumber);
    }
    EXPECT_FALSE(session.waitForExit(300ms).has_value());
    EXPECT_TRUE(waitForSetup(session)) << session.capture().picture();
    session.sendKeys({"Escape"});
    auto status = session.waitForExit();
    ASSERT_TRUE(status.has_value()) << session.capture().picture();
    EXPECT_EQ(*status, 0);
    expectTerminalGivenBack(session, "after signals that end nothing");
}

TEST(Restore, CtrlCInTheWinningAmountLine) {
    TmuxSession session(game());
    ASSERT_TRUE(waitForSetup(session)) << session.capture().picture();
    session.sendKeys({"1"});
    ASSERT_TRUE(session.waitForText(questionRow, 1, "What would you like the winning score"));
    session.sendKeys({"C-c"});
    ASSERT_TRUE(session.waitFor([](const CapturedScreen& s) {
        return s.picture().find("Hit any key to return to system") != std::string::npos;
    })) << session.capture().picture();
    session.sendKeys({"x"});
    auto status = session.waitForExit();
    ASSERT_TRUE(status.has_value()) << session.capture().picture();
    EXPECT_EQ(*status, 0);
    expectTerminalGivenBack(session, "Ctrl-C");
}

TEST(Restore, EscAtTheRollPrompt) {
    TmuxSession session(game());
    ASSERT_TRUE(startOnePlayerGame(session)) << session.capture().picture();
    session.sendKeys({"Escape"});
    auto status = session.waitForExit();
    ASSERT_TRUE(status.has_value()) << session.capture().picture();
    EXPECT_EQ(*status, 0);
    expectTerminalGivenBack(session, "Esc");
}

// In an 8-bit locale Alt came as the meta bit while the game ran, and the shell gets Esc and
// the key again. A UTF-8 locale never turns meta mode on, so there is nothing to turn off.
TEST(Restore, MetaModeEndsWithTheGame) {
    for (const char* locale : {"C", "C.UTF-8"}) {
        const bool metaMode = std::string(locale) == "C";
        Launch launch = game();
        launch.term = "xterm-256color";
        launch.locale = locale;
        TmuxSession session(launch);
        ASSERT_TRUE(session.waitForText(questionRow, 1, "How many players"))
            << "case: " << locale << session.capture().picture();
        session.recordOutput("output");
        session.sendKeys({"Escape"});
        ASSERT_TRUE(session.waitForExit().has_value())
            << "case: " << locale << session.capture().picture();
        EXPECT_EQ(session.recordedOutput("output").find("\x1b[?1034l") != std::string::npos,
                  metaMode)
            << "case: " << locale;
    }
}

// A crash and an exception nobody catches, made on purpose by the probe.
TEST(Restore, FaultsInsideTheProgram) {
    struct Case {
        const char* name;
        std::string key;
        int status;
    };
    const Case cases[] = {{"exception to std::terminate", "T", 128 + SIGABRT},
                          {"invalid memory access", "F", 128 + SIGSEGV}};
    for (const auto& c : cases) {
        TmuxSession session(probe());
        ASSERT_TRUE(session.waitForText(13, 1, "keys: 0")) << "case: " << c.name;
        session.sendKeys({"U"});  // an underline cursor, whose shape must be reset
        ASSERT_TRUE(session.waitForText(13, 1, "keys: 1")) << "case: " << c.name;
        session.recordOutput("output");
        session.sendText(c.key);
        auto status = session.waitForExit();
        ASSERT_TRUE(status.has_value()) << "case: " << c.name << session.capture().picture();
        EXPECT_EQ(*status, c.status) << "case: " << c.name;
        expectTerminalGivenBack(session, c.name);
        EXPECT_NE(session.recordedOutput("output").find("\x1b[2 q"), std::string::npos)
            << "case: " << c.name << ": the cursor shape was not reset";
    }
}

// With SIGHUP ignored, as under nohup, the loss of the terminal still ends the program.
TEST(Restore, TerminalLostWhileHangupIsIgnored) {
    for (bool ignored : {true, false}) {
        Launch launch = game();
        launch.ignoreHangup = ignored;
        TmuxSession session(launch);
        ASSERT_TRUE(waitForSetup(session)) << session.capture().picture();
        int pid = session.pid();
        ASSERT_GT(pid, 0);
        session.closeTerminal();
        EXPECT_TRUE(session.waitForProcessEnd()) << "case: SIGHUP ignored " << ignored;
    }
}

}  // namespace
}  // namespace e2e
