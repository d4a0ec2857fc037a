// SPDX-License-Identifier: GPL-3.0-or-later
// The real generator, reseeded from a moving clock as in play: dice and stakes are uniform.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "console/console.h"
#include "support/chi_square.h"
#include "support/scripted_platform.h"
#include "turn/turn.h"

namespace {

// Critical values at a one-in-a-million false alarm: generous, so an honest generator never
// fails, while a biased face or stake, or dice that move together, stand out by far.
constexpr double fiveDegrees = 35.9;
constexpr double thirtyFiveDegrees = 89.9;
constexpr double fiftyNineDegrees = 125.7;

TEST(DrawFairnessTest, DiceAreUniformAndIndependent) {
    ScriptedPlatform platform;
    Console console(platform);
    GameState state;
    constexpr int rolls = 36000;
    std::vector<int> first(6), second(6), pairs(36);
    for (int i = 0; i < rolls; ++i) {
        rollDice(state, console);
        ASSERT_GE(state.dieOne, 1);
        ASSERT_LE(state.dieOne, 6);
        ASSERT_GE(state.dieTwo, 1);
        ASSERT_LE(state.dieTwo, 6);
        ++first[state.dieOne - 1];
        ++second[state.dieTwo - 1];
        ++pairs[(state.dieOne - 1) * 6 + state.dieTwo - 1];
    }
    EXPECT_LT(chiSquare(first, rolls), fiveDegrees) << "case: die one";
    EXPECT_LT(chiSquare(second, rolls), fiveDegrees) << "case: die two";
    EXPECT_LT(chiSquare(pairs, rolls), thirtyFiveDegrees) << "case: both dice together";
}

TEST(DrawFairnessTest, StakesAreUniformOverSixteenToSeventyFiveCents) {
    ScriptedPlatform platform;
    Console console(platform);
    constexpr int draws = 30000;
    std::vector<int> counts(60);
    for (int i = 0; i < draws; ++i) {
        const float stake = drawStake(console);
        const long cents = std::lround(stake * 100.0f);
        ASSERT_GE(cents, 16);
        ASSERT_LE(cents, 75);
        ASSERT_FLOAT_EQ(stake, static_cast<float>(cents) / 100.0f);
        ++counts[cents - 16];
    }
    EXPECT_LT(chiSquare(counts, draws), fiftyNineDegrees);
}

}  // namespace
