// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the player bot's reading of the screen: the store problem and its answer, and which
// screen the game waits on, read through libvterm as the bot reads a pty.
#include "harness/screen_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "harness/game_bot.h"
#include "harness/pty_driver.h"
#include "harness/vterm.h"

namespace harness {
namespace {

ScreenView screenOf(const std::string& bytes) {
    Vterm terminal;
    terminal.feed(bytes);
    return viewOf(terminal.screen());
}

std::optional<std::string> answerOf(const ScreenView& screen) {
    auto problem = readProblem(screen);
    if (!problem) {
        return std::nullopt;
    }
    return amountText(problem->answerCents, AmountForm::TwoDecimals);
}

TEST(ScreenReading, AnswersTheStoreProblemOnTheScreen) {
    struct Case {
        const char* name;
        const char* screen;
        std::optional<std::string> answer;
    };
    const Case cases[] = {
        {"addition",
         "\x1b[15;43H1 item at $8.10\x1b[16;43H1 item at $2.45\x1b[17;41HTotal purchase is:",
         "10.55"},
        {"change",
         "\x1b[15;43H1 item at $0.69\x1b[16;43Hand pay   $4.93\x1b[17;41HYour change is:", "4.24"},
        {"change of nothing",
         "\x1b[15;43H1 item at $3.15\x1b[16;43Hand pay   $3.15\x1b[17;41HYour change is:", "0.00"},
        {"multiplication", "\x1b[15;41H3 items at $6.22 ea\x1b[17;41HYour total is:", "18.66"},
        {"the largest product", "\x1b[15;41H9 items at $9.50 ea\x1b[17;41HYour total is:", "85.50"},
        {"cents below a dime",
         "\x1b[15;43H1 item at $0.01\x1b[16;43H1 item at $0.05"
         "\x1b[17;41HTotal purchase is:",
         "0.06"},
        {"no problem shown", "\x1b[13;45HBank", std::nullopt},
        {"a problem with its amounts missing", "\x1b[17;41HTotal purchase is:", std::nullopt},
        {"a price that is not one",
         "\x1b[15;41H3 items at $6.2x ea\x1b[17;41HYour total is:", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answerOf(screenOf(c.screen)), c.answer) << "case: " << c.name;
    }
}

TEST(ScreenReading, TellsTheScreensApart) {
    const std::string rollPrompt = "\x1b[20;14HBob press ENTER to roll the dice and move.     ";
    const std::string rolled = "\x1b[20;14HAnn, you rolled a total of  7";
    const std::string store = rolled + "\x1b[14;44HHere you buy:\x1b[18;47H$ ";
    const std::string lottery = rolled + "\x1b[11;44HTHE LOTTERY!\x1b[13;41Hplay:";
    const std::string win = rolled + "\x1b[15;43HYou have won the\x1b[18;43HPress ENTER";
    struct Case {
        const char* name;
        std::string screen;
        std::optional<Waiting> waiting;
    };
    const Case cases[] = {
        {"the next player's roll", rollPrompt, Waiting::Roll},
        {"a store problem", store, Waiting::Answer},
        {"the lottery", lottery, Waiting::Lottery},
        {"the win", win, Waiting::Winner},
        {"a roll shown, nothing asked yet", rolled, std::nullopt},
        {"another player's roll", "\x1b[20;14HCy press ENTER to roll the dice and move.     ",
         std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(waitingAt(screenOf(c.screen), "Ann", "Bob"), c.waiting) << "case: " << c.name;
    }
    EXPECT_FALSE(showsWinScreen(screenOf(store)));
    EXPECT_FALSE(showsSetupScreen(screenOf(rollPrompt)));
}

TEST(ScreenReading, ColoursReadAsCgaNumbersOrNone) {
    // Bright red on black, plain red on blue, bold red, the defaults, and a reversed cell.
    ScreenView view = screenOf("\x1b[91;40mA\x1b[31;44mB\x1b[1;31;40mC\x1b[mD\x1b[7;32;40mE");
    struct Case {
        int column;
        int foreground;
        int background;
    };
    const Case cases[] = {{1, 12, 0}, {2, 4, 1}, {3, -1, 0}, {4, -1, -1}, {5, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(view.at(1, c.column).foreground, c.foreground) << "column " << c.column;
        EXPECT_EQ(view.at(1, c.column).background, c.background) << "column " << c.column;
    }
    EXPECT_EQ(view.text(1, 1, 5), "ABCDE");
}

TEST(ScreenReading, KeysAsTheTerminalSendsThem) {
    EXPECT_EQ(keyBytes("Enter"), "\r");
    EXPECT_EQ(keyBytes("BSpace"), "\x7f");
    EXPECT_EQ(keyBytes("C-c"), "\x03");
    EXPECT_EQ(keyBytes("M-a"),
              "\x1b"
              "a");
    EXPECT_EQ(keyBytes("F1"), "\x1bOP");
    EXPECT_EQ(keyBytes("7"), "7");
}

}  // namespace
}  // namespace harness
