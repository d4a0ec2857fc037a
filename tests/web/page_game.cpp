// SPDX-License-Identifier: GPL-3.0-or-later
// A whole game on the page through any of its drivers, every screen held against the model.
#include "web/page_game.h"

#include <gtest/gtest.h>

#include <optional>

#include "harness/game_bot.h"
#include "harness/screen_reading.h"

namespace web {

harness::Driver checkedAgainstModel(const harness::Driver& page, std::vector<Step>& sent,
                                    int laterSeconds) {
    return harness::Driver{[&sent, page](const std::vector<std::string>& keys) {
                               page.sendKeys(keys);
                               sent.insert(sent.end(), keys.begin(), keys.end());
                           },
                           [&sent, page](const std::string& text) {
                               page.sendText(text);
                               sent.push_back("text:" + text);
                           },
                           [&sent, page, laterSeconds] {
                               harness::ScreenView view = page.screen();
                               EXPECT_EQ(differences(view, runModel(sent, laterSeconds).view), "");
                               return view;
                           }};
}

void expectAWholeGameAsTheModel(PageSession& page, const harness::Driver& inner,
                                const std::function<void()>& atTheWin) {
    std::vector<Step> sent;
    harness::Driver driver = checkedAgainstModel(inner, sent, lotteryClock);
    harness::GameSetup setup{2, "20", true, true, true, {"Ann", "Bob"}};
    ASSERT_TRUE(harness::beginGame(driver, setup)) << driver.screen().picture();
    harness::GameBot bot(driver, setup);
    int answered = 0;
    int lotteries = 0;
    bool won = false;
    while (!won && bot.turnsPlayed() < 400) {
        std::optional<harness::TurnRecord> turn = bot.roll();
        ASSERT_TRUE(turn) << driver.screen().picture();
        std::optional<harness::ScreenView> end = bot.finishTurn(*turn);
        ASSERT_TRUE(end) << turn->after.picture();
        answered += turn->waiting == harness::Waiting::Answer ? 1 : 0;
        if (turn->waiting == harness::Waiting::Lottery) {
            ++lotteries;
            EXPECT_TRUE(harness::lotteryMatchesShown(*end)) << end->picture();
        }
        won = harness::showsWinScreen(*end);
    }
    ASSERT_TRUE(won) << "no winner in " << bot.turnsPlayed() << " turns";
    EXPECT_GT(answered, 0);
    EXPECT_GT(lotteries, 0) << "this clock's game passes the lottery";
    EXPECT_TRUE(page.read().status.blinkTimer) << "the winner's line blinks";
    atTheWin();
    driver.sendKeys({"Enter"});
    EXPECT_TRUE(harness::showsSetupScreen(driver.screen())) << driver.screen().picture();
    EXPECT_FALSE(page.read().status.blinkTimer) << "nothing blinks on the setup screen";
}

}  // namespace web
