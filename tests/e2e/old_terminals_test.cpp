// SPDX-License-Identifier: GPL-3.0-or-later
// Older terminals: eight colours, none, no UTF-8 locale, no blink attribute; still playable.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "e2e/e2e_checks.h"

namespace e2e {
namespace {

constexpr int blinkRow = 11;  // of the probe: the sixteen colours, blinking
constexpr int colourRow = 10;

TEST(OldTerminals, PlayableUnderEveryTerminalTypeAndLocale) {
    struct Case {
        const char* term;
        const char* locale;
    };
    const Case cases[] = {{"xterm", "C.UTF-8"}, {"screen", "C.UTF-8"},  {"linux", "C.UTF-8"},
                          {"vt100", "C.UTF-8"}, {"tmux-256color", "C"}, {"vt100", "C"}};
    for (const auto& c : cases) {
        Launch launch = game();
        launch.term = c.term;
        launch.locale = c.locale;
        TmuxSession session(launch);
        std::string name = std::string(c.term) + " " + c.locale;
        ASSERT_TRUE(startOnePlayerGame(session)) << "case: " << name << session.capture().picture();
        CapturedScreen board = session.capture();
        // The board frame in box characters, whatever the route.
        EXPECT_EQ(board.text(4, 5, 3), "┌──") << "case: " << name << board.picture();
        EXPECT_EQ(board.text(6, 5, 1), "├") << "case: " << name;
        // Enter rolls: the dice windows change.
        session.sendKeys({"Enter"});
        std::string before = board.picture();
        EXPECT_TRUE(session.waitFor([&](const CapturedScreen& s) { return s.picture() != before; }))
            << "case: " << name << session.capture().picture();
        session.sendKeys({"Escape"});
        auto status = session.waitForExit();
        EXPECT_TRUE(status.has_value() && *status == 0) << "case: " << name;
        EXPECT_TRUE(modesNormal(session.modesAfterExit())) << "case: " << name;
    }
}

TEST(OldTerminals, EightColoursDrawBrightColoursBold) {
    Launch launch = game();
    launch.term = "xterm";
    TmuxSession session(launch);
    ASSERT_TRUE(waitForSetup(session)) << session.capture().picture();
    CapturedScreen screen = session.capture();
    struct Case {
        const char* name;
        int row;
        int column;
        int foreground;
        bool bold;
    };
    const Case cases[] = {
        {"title, cyan", 1, 33, 6, false},
        {"question, light red", 12, 1, 1, true},
        {"Esc hint, red", 24, 1, 1, false},
    };
    for (const auto& c : cases) {
        const CapturedCell& cell = screen.at(c.row, c.column);
        EXPECT_EQ(cell.foreground, c.foreground) << "case: " << c.name;
        EXPECT_EQ(cell.bold, c.bold) << "case: " << c.name;
        EXPECT_EQ(cell.background, 0) << "case: " << c.name;
    }
}

TEST(OldTerminals, WithoutColourBrightTextIsBold) {
    Launch launch = game();
    launch.term = "vt100";
    TmuxSession session(launch);
    ASSERT_TRUE(waitForSetup(session)) << session.capture().picture();
    CapturedScreen screen = session.capture();
    EXPECT_EQ(screen.text(1, 33, 13), "Pocketchanger");
    EXPECT_TRUE(screen.at(12, 1).bold) << "the bright question";
    EXPECT_FALSE(screen.at(1, 33).bold) << "the plain title";
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            ASSERT_EQ(screen.at(row, column).foreground, defaultColour)
                << "case: " << row << "," << column;
        }
    }
}

// Without a UTF-8 locale the program writes nothing but ASCII, the boxes from the line set.
TEST(OldTerminals, WithoutUtf8OnlyAsciiReachesTheTerminal) {
    Launch launch = probe();
    launch.locale = "C";
    TmuxSession session(launch);
    session.recordOutput("output");
    session.sendKeys({"a"});
    ASSERT_TRUE(session.waitForText(13, 1, "keys: 1")) << session.capture().picture();
    CapturedScreen screen = session.capture();
    struct Case {
        int code;
        std::string shown;
    };
    const Case cases[] = {{177, "▒"}, {179, "│"}, {196, "─"}, {218, "┌"}, {217, "┘"},
                          {197, "┼"}, {130, "e"}, {232, "F"}, {1, "o"},   {65, "A"}};
    for (const auto& c : cases) {
        EXPECT_EQ(screen.text(1 + c.code / 32, 1 + c.code % 32, 1), c.shown)
            << "case: code " << c.code;
    }
    std::string output = session.recordedOutput("output");
    ASSERT_FALSE(output.empty());
    for (unsigned char byte : output) {
        ASSERT_LT(byte, 0x80) << "a byte beyond ASCII reached the terminal";
    }
}

// A terminal type like tmux's but without a blink attribute.
std::string noBlinkTerminfo(const std::string& directory) {
    std::ofstream source(directory + "/noblink.src");
    source << "pocket-noblink|tmux without blink,\n\tblink@, sgr@, use=tmux-256color,\n";
    source.close();
    CommandResult compiled =
        runCommand({"tic", "-x", "-o", directory + "/terminfo", directory + "/noblink.src"});
    EXPECT_EQ(compiled.status, 0) << compiled.errors;
    return directory + "/terminfo";
}

class SoftBlink : public testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(directory);
        terminfo = noBlinkTerminfo(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    Launch withoutBlink(Launch launch) const {
        launch.term = "pocket-noblink";
        launch.environment.push_back("TERMINFO=" + terminfo);
        return launch;
    }

    std::string directory =
        (std::filesystem::temp_directory_path() / ("pocket-noblink-" + std::to_string(getpid())))
            .string();
    std::string terminfo;
};

TEST_F(SoftBlink, BlinkingCellsBlinkInSoftware) {
    TmuxSession session(withoutBlink(probe()));
    ASSERT_TRUE(session.waitForText(colourRow, 1, "0123456789ABCDEF"))
        << session.capture().picture();
    const std::string digits = "0123456789ABCDEF";
    const std::string blanks(16, ' ');
    // Both phases show within the bound, and the plain row never blinks.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(session.waitForText(blinkRow, 1, blanks)) << session.capture().picture();
        EXPECT_EQ(session.capture().text(colourRow, 1, 16), digits);
        EXPECT_TRUE(session.waitForText(blinkRow, 1, digits)) << session.capture().picture();
    }
    EXPECT_FALSE(session.capture().at(blinkRow, 1).blink) << "no blink attribute to use";
}

// While no cell blinks, an idle screen is left alone: nothing at all is written.
TEST_F(SoftBlink, AnIdleScreenWithoutBlinkingCellsIsNotRedrawn) {
    TmuxSession session(withoutBlink(game()));
    ASSERT_TRUE(waitForSetup(session)) << session.capture().picture();
    session.recordOutput("output");
    std::this_thread::sleep_for(1200ms);
    EXPECT_EQ(session.recordedOutput("output"), "");
}

}  // namespace
}  // namespace e2e
