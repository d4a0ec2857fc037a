// SPDX-License-Identifier: GPL-3.0-or-later
// The lottery: the player's three picks, the three winning numbers and the prize.
#include "turn/lottery.h"

#include <algorithm>
#include <span>

#include "console/numeric.h"
#include "game/rule_amounts.h"
#include "screen_parts/colours.h"
#include "screen_parts/layout.h"
#include "turn/random_draw.h"

namespace {

using layout::lottery::numberColumns;

struct Prize {
    const char* message;
    TextColour colour;
    ScreenPlace place;
};

// Indexed by the number of matches.
// clang-format off
constexpr std::array<Prize, lotteryPrizeStakes.size()> prizeTable{{
    {"Sorry",              colour::heading,     layout::lottery::noPrize},
    {"YOU WON 3rd PLACE!", colour::celebration, layout::lottery::prize},
    {"YOU WON 2nd PLACE!", colour::celebration, layout::lottery::prize},
    {"YOU WON 1st PLACE!", colour::celebration, layout::lottery::prize},
}};
// clang-format on

template <typename Numbers>
bool contains(const Numbers& numbers, int value) {
    return std::find(numbers.begin(), numbers.end(), value) != numbers.end();
}

}  // namespace

int readLotteryPick(Console& console, int column, const std::vector<int>& earlierPicks) {
    console.moveCursor(layout::lottery::pickRow, column);
    setColour(console, colour::hidden);
    console.expectKey(KeyWait::lotteryDigit);
    for (;;) {
        // Every key is read as a number, so Esc and the extended keys (code 0 first) count
        // as 0 and are ignored like any other key outside 1 to 9.
        const double value = numericValue(console.waitForKey());
        if (value < lotteryNumber.low || value > lotteryNumber.high) {
            continue;
        }
        const int pick = static_cast<int>(value);
        if (contains(earlierPicks, pick)) {
            continue;
        }
        setColour(console, colour::entry);
        console.printUsing("#", pick, true);
        return pick;
    }
}

std::array<int, 3> drawWinningNumbers(Console& console) {
    std::array<int, 3> winning{};
    for (std::size_t i = 0; i < winning.size(); ++i) {
        int number = 0;
        do {
            number = drawInRange(console, lotteryNumber);
        } while (contains(std::span(winning.data(), i), number));
        winning[i] = number;
    }
    return winning;
}

void playLottery(GameState& state, Console& console) {
    setColour(console, colour::heading);
    moveTo(console, layout::lottery::heading);
    console.printLine("THE LOTTERY!");
    moveTo(console, layout::lottery::instructions);
    setColour(console, colour::plain);
    console.printLine("Enter 3 numbers to");
    moveTo(console, layout::lottery::instructionsEnd);
    console.printLine("play:");

    std::vector<int> picks;
    for (int column : numberColumns) {
        picks.push_back(readLotteryPick(console, column, picks));
    }

    setColour(console, colour::heading);
    moveTo(console, layout::lottery::winningHeading);
    console.printLine("Winning numbers are");
    const std::array<int, 3> winning = drawWinningNumbers(console);
    for (std::size_t i = 0; i < winning.size(); ++i) {
        console.moveCursor(layout::lottery::winningRow, numberColumns[i]);
        console.printUsing("#", winning[i], true);
    }

    const auto matches = std::count_if(picks.begin(), picks.end(),
                                       [&](int pick) { return contains(winning, pick); });
    const Prize& prize = prizeTable.at(static_cast<std::size_t>(matches));
    setColour(console, prize.colour);
    moveTo(console, prize.place);
    console.printLine(prize.message);
    currentPlayer(state).money +=
        static_cast<float>(lotteryPrizeStakes.at(static_cast<std::size_t>(matches))) * state.stake;
}
