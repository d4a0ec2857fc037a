// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the bot's lottery picks: valid, varied over all nine digits, and repeatable.
#include "harness/game_bot.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using harness::lotteryPicks;

TEST(LotteryPicks, EachVisitPicksThreeDifferentDigitsAndEachRoundAllNine) {
    for (unsigned seed : {0u, 1u, 2u, 17u, 4000000000u}) {
        for (int round = 0; round < 20; ++round) {
            std::set<int> roundDigits;
            for (int visit = round * 3; visit < round * 3 + 3; ++visit) {
                const std::string name =
                    "seed " + std::to_string(seed) + ", visit " + std::to_string(visit);
                const auto picks = lotteryPicks(seed, visit);
                const std::set<int> distinct(picks.begin(), picks.end());
                EXPECT_EQ(distinct.size(), 3u) << "case: " << name;
                for (int pick : picks) {
                    EXPECT_TRUE(pick >= 1 && pick <= 9) << "case: " << name << ", pick " << pick;
                }
                roundDigits.insert(picks.begin(), picks.end());
            }
            EXPECT_EQ(roundDigits.size(), 9u) << "case: seed " << seed << ", round " << round;
        }
    }
}

TEST(LotteryPicks, TheSeedDecidesThePicks) {
    for (unsigned seed : {1u, 5u, 123u}) {
        for (int visit = 0; visit < 12; ++visit) {
            EXPECT_EQ(lotteryPicks(seed, visit), lotteryPicks(seed, visit))
                << "case: seed " << seed << ", visit " << visit;
        }
    }
    // Not one fixed triple whatever the seed or round, as "1 2 3" always was.
    std::set<std::array<int, 3>> firstPicks;
    std::set<std::array<int, 3>> roundStarts;
    for (unsigned seed = 0; seed < 20; ++seed) {
        firstPicks.insert(lotteryPicks(seed, 0));
    }
    for (int round = 0; round < 20; ++round) {
        roundStarts.insert(lotteryPicks(1, round * 3));
    }
    EXPECT_GT(firstPicks.size(), 10u);
    EXPECT_GT(roundStarts.size(), 10u);
}

}  // namespace
