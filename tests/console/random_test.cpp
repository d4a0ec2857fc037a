// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the random source: its range, its grain, reseeding and its spread.
#include "console/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "support/chi_square.h"

namespace {

TEST(RandomSource, FractionsAreMultiplesOfTheGrainInRange) {
    RandomSource source;
    for (int i = 0; i < 10000; ++i) {
        float f = nextRandomFraction(source);
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        float scaled = f * 16777216.0f;
        ASSERT_EQ(scaled, std::floor(scaled)) << "draw " << i;
    }
}

TEST(RandomSource, TwoReseedsFromOneReadingGiveDifferentDraws) {
    RandomSource source;
    mixClockIntoRandom(source, 43200.5f);
    float first = nextRandomFraction(source);
    mixClockIntoRandom(source, 43200.5f);
    float second = nextRandomFraction(source);
    EXPECT_NE(first, second);
}

TEST(RandomSource, ReseedKeepsTheOldState) {
    RandomSource a;
    RandomSource b;
    b.state ^= 1;
    mixClockIntoRandom(a, 100.25f);
    mixClockIntoRandom(b, 100.25f);
    EXPECT_NE(a.state, b.state);
}

TEST(RandomSource, DifferentReadingsGiveDifferentGames) {
    RandomSource a;
    RandomSource b;
    mixClockIntoRandom(a, 100.25f);
    mixClockIntoRandom(b, 100.26f);
    EXPECT_NE(nextRandomFraction(a), nextRandomFraction(b));
}

TEST(RandomSource, ScriptedFractionsComeFirstAndInOrder) {
    RandomSource source;
    source.scripted = {0.5f, 0.25f};
    RandomSource plain;
    EXPECT_EQ(nextRandomFraction(source), 0.5f);
    EXPECT_EQ(nextRandomFraction(source), 0.25f);
    EXPECT_EQ(nextRandomFraction(source), nextRandomFraction(plain));
}

// The game reseeds from a clock that moves a hundredth at a time before every draw; dice
// and stakes drawn that way must still be even.
TEST(RandomSource, DrawsAreEvenWhenReseededBeforeEach) {
    struct Spread {
        const char* name;
        int bins;
    };
    const Spread spreads[] = {{"die", 6}, {"stake", 60}, {"lottery pick", 9}};
    // Chi-square limits at a significance of 0.001 for 5, 59 and 8 degrees of freedom.
    const std::array<double, 3> limits{20.52, 98.32, 26.12};
    for (std::size_t s = 0; s < std::size(spreads); ++s) {
        RandomSource source;
        std::vector<int> counts(static_cast<std::size_t>(spreads[s].bins), 0);
        const int draws = 60000;
        float clock = 30000.0f;
        for (int i = 0; i < draws; ++i) {
            mixClockIntoRandom(source, clock);
            clock += 0.01f;
            auto bin = static_cast<std::size_t>(nextRandomFraction(source) *
                                                static_cast<float>(spreads[s].bins));
            ++counts[bin];
        }
        EXPECT_LT(chiSquare(counts, draws), limits[s]) << "case: " << spreads[s].name;
    }
}

}  // namespace
