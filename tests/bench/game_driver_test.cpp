// Tests of the driver that plays the game for the measurements: it must read screens right.
#include "bench/game_driver.h"
#include "harness/vterm.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

VtScreen screenOf(const std::string& bytes) {
    Vterm terminal;
    terminal.feed(bytes);
    return terminal.screen();
}

TEST(GameDriver, AnswersTheStoreProblemOnTheScreen) {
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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(storeAnswer(screenOf(c.screen)), c.answer) << "case: " << c.name;
    }
}

TEST(GameDriver, TellsTheScreensApart) {
    const std::string rollPrompt = "\x1b[20;14HAnn press ENTER to roll the dice and move.     ";
    const std::string rolled = "\x1b[20;14HAnn, you rolled a total of  7";
    VtScreen roll = screenOf(rollPrompt);
    VtScreen store = screenOf(rolled + "\x1b[17;41HYour change is:");
    VtScreen lottery = screenOf(rolled + "\x1b[11;44HTHE LOTTERY!");
    VtScreen win = screenOf(rolled + "\x1b[15;43HYou have won the\x1b[18;43HPress ENTER");

    EXPECT_TRUE(showsRollPrompt(roll));
    EXPECT_FALSE(showsStoreProblem(roll));
    EXPECT_TRUE(showsStoreProblem(store));
    EXPECT_FALSE(showsRollPrompt(store));
    EXPECT_TRUE(showsLottery(lottery));
    EXPECT_FALSE(showsLottery(store));
    EXPECT_TRUE(showsWinScreen(win));
    EXPECT_FALSE(showsWinScreen(store));
}

}  // namespace
