// The lottery: the player's three picks, the three winning numbers and the prize.
#include "turn/lottery.h"

#include <algorithm>
#include <span>

#include "console/numeric.h"
#include "turn/random_draw.h"

namespace {

constexpr int pickRow = 14;
constexpr int winningRow = 17;
constexpr std::array<int, 3> numberColumns{43, 46, 49};

struct Prize {
    int stakes;  // how many times the stake is paid
    const char* message;
    int colour;
    int row;
    int column;
};

// Indexed by the number of matches.
constexpr std::array<Prize, 4> prizeTable{{
    {0, "Sorry", 15, 18, 48},
    {1, "YOU WON 3rd PLACE!", 21, 18, 42},
    {2, "YOU WON 2nd PLACE!", 21, 18, 42},
    {3, "YOU WON 1st PLACE!", 21, 18, 42},
}};

template <typename Numbers>
bool contains(const Numbers& numbers, int value) {
    return std::find(numbers.begin(), numbers.end(), value) != numbers.end();
}

}  // namespace

int readLotteryPick(Console& console, int column, const std::vector<int>& earlierPicks) {
    console.moveCursor(pickRow, column);
    console.setColour(0, 0);
    for (;;) {
        // Every key is read as a number, so Esc and the extended keys (code 0 first) count
        // as 0 and are ignored like any other key outside 1 to 9.
        const double value = numericValue(console.waitForKey());
        if (value < 1 || value > 9) {
            continue;
        }
        const int pick = static_cast<int>(value);
        if (contains(earlierPicks, pick)) {
            continue;
        }
        console.setColour(12, 0);
        console.printUsing("#", pick, true);
        return pick;
    }
}

std::array<int, 3> drawWinningNumbers(Console& console) {
    std::array<int, 3> winning{};
    for (std::size_t i = 0; i < winning.size(); ++i) {
        int number = 0;
        do {
            number = drawInRange(console, 10, 1, 9);
        } while (contains(std::span(winning.data(), i), number));
        winning[i] = number;
    }
    return winning;
}

void playLottery(GameState& state, Console& console) {
    console.setColour(15, 0);
    console.moveCursor(11, 44);
    console.printLine("THE LOTTERY!");
    console.moveCursor(12, 41);
    console.setColour(7, 0);
    console.printLine("Enter 3 numbers to");
    console.moveCursor(13, 41);
    console.printLine("play:");

    std::vector<int> picks;
    for (int column : numberColumns) {
        picks.push_back(readLotteryPick(console, column, picks));
    }

    console.setColour(15, 0);
    console.moveCursor(16, 41);
    console.printLine("Winning numbers are");
    const std::array<int, 3> winning = drawWinningNumbers(console);
    for (std::size_t i = 0; i < winning.size(); ++i) {
        console.moveCursor(winningRow, numberColumns[i]);
        console.printUsing("#", winning[i], true);
    }

    const auto matches = std::count_if(picks.begin(), picks.end(),
                                       [&](int pick) { return contains(winning, pick); });
    const Prize& prize = prizeTable.at(static_cast<std::size_t>(matches));
    console.setColour(prize.colour, 0);
    console.moveCursor(prize.row, prize.column);
    console.printLine(prize.message);
    currentPlayer(state).money += static_cast<float>(prize.stakes) * state.stake;
}
