// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of whole games on random keys from a fixed seed, checked between every two turns.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "support/screen_text.h"
#include "support/watched_game.h"

namespace {

// splitmix64: small, and the same games on every machine.
struct SoakRandom {
    std::uint64_t state;

    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    int below(int count) { return static_cast<int>(next() % static_cast<std::uint64_t>(count)); }
};

// The keys that move a game on: answers, Enter, yes and no, and Backspace.
constexpr std::string_view commonKeys = "0123456789.\r\r\r\r\ryYnN\b";
// Keys that end the program from any prompt within a few rounds: Esc where it is honoured, N
// and Enter to leave the winning-amount line, digits to finish a lottery.
constexpr std::string_view farewell = "\x1bN\r1234";
constexpr int farewellRounds = 5;

// A child at the keyboard: mostly keys that play, sometimes anything, Esc very rarely. At the
// winning-amount line it usually types 20, so that games are short enough to be won.
class MonkeyPlatform : public WatchingPlatform {
  public:
    MonkeyPlatform(std::uint64_t seed, int budget) : random_{seed}, budget_(budget) {}

    // Keeps two draws of 0 waiting, so that most rolls are a 1 and a 1: laps are long, and the
    // stores take more than the bank pays.
    void rollSmall(RandomSource& source) { smallRolls_ = &source; }

    KeyPress readKey() override {
        if (smallRolls_ != nullptr && smallRolls_->scripted.empty()) {
            smallRolls_->scripted.assign(2, 0.0f);
        }
        if (keys.empty()) {
            queueMore();
        }
        return WatchingPlatform::readKey();
    }

  private:
    // The line editor waits just after the question, or at the start of row 17 after the
    // range message.
    bool atEmptyWinningLine() const {
        const bool lineStart = (lastCursor.row == 12 && lastCursor.column == 46) ||
                               (lastCursor.row == 17 && lastCursor.column == 1);
        return lastCursor.shape != CursorShape::Hidden && lineStart &&
               textAt(lastScreen, 12, 1, 12) == "What would y";
    }

    // Most games have one player, so that many are played to the end.
    bool atPlayerCount() const { return textAt(lastScreen, 12, 1, 12) == "How many pla"; }

    KeyPress randomKey() {
        if (random_.below(4000) == 0) {
            return KeyPress(1, keycode::escape);
        }
        const int kind = random_.below(100);
        if (kind < 60) {
            return KeyPress(1, commonKeys[static_cast<std::size_t>(
                                   random_.below(static_cast<int>(commonKeys.size())))]);
        }
        if (kind < 85) {
            return KeyPress(1, static_cast<char>(' ' + random_.below(95)));
        }
        if (kind < 92) {
            int code = 1 + random_.below(254);
            return KeyPress(1, static_cast<char>(code == keycode::escape ? 255 : code));
        }
        return extendedKey(knownScanCodes[static_cast<std::size_t>(
            random_.below(static_cast<int>(knownScanCodes.size())))]);
    }

    void queueMore() {
        if (budget_ > 0) {
            --budget_;
            if (atEmptyWinningLine() && random_.below(10) != 0) {
                type("20\r");
            } else if (atPlayerCount() && random_.below(2) == 0) {
                type("1");
            } else {
                press(randomKey());
            }
        } else if (farewellKeys_ < farewellRounds * static_cast<int>(farewell.size())) {
            press(KeyPress(1, farewell[static_cast<std::size_t>(farewellKeys_) % farewell.size()]));
            ++farewellKeys_;
        }
    }

    SoakRandom random_;
    RandomSource* smallRolls_ = nullptr;
    int budget_;
    int farewellKeys_ = 0;
};

// Blocks of runs from their own seeds, so that ctest can run them side by side.
class SoakTest : public ::testing::TestWithParam<int> {};

TEST_P(SoakTest, RandomKeysNeverBreakTheGameAndEscStillEndsIt) {
    constexpr int runs = 60;
    constexpr int keysPerRun = 3000;
    constexpr int smallRollsEvery = 6;  // runs
    WatchReport total;
    for (int run = 0; run < runs; ++run) {
        const std::uint64_t seed =
            0x5eed0000u + static_cast<std::uint64_t>(GetParam() * runs + run);
        MonkeyPlatform platform(seed, keysPerRun);
        Console console(platform);
        GameState state;
        if (run % smallRollsEvery == 0) {
            platform.rollSmall(console.random());
        }
        const WatchReport report = watchProgram(state, console, platform);
        ASSERT_TRUE(report.faults.empty())
            << "case: seed " << seed << ": " << report.faults.front();
        EXPECT_TRUE(report.exited) << "case: seed " << seed << " did not end on Esc";
        total.games += report.games;
        total.turns += report.turns;
        total.wins += report.wins;
        total.setupsAfterWin += report.setupsAfterWin;
        total.turnsEndingAtZero += report.turnsEndingAtZero;
    }
    // A run of ordinary rolls plays about five games to the win: most of the games started.
    EXPECT_GE(total.wins, 3 * runs) << total.games << " games, " << total.turns << " turns";
    EXPECT_GE(total.wins * 3, total.games * 2) << total.wins << " wins in " << total.games;
    EXPECT_EQ(total.setupsAfterWin, total.wins);
    // The runs of small rolls spend players down to nothing.
    EXPECT_GE(total.turnsEndingAtZero, 10 * (runs / smallRollsEvery)) << total.turns << " turns";
}

INSTANTIATE_TEST_SUITE_P(Blocks, SoakTest, ::testing::Range(0, 6));

}  // namespace
