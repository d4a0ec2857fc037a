// A player for whole games on any harness::Driver: reads each screen and answers it rightly.
// Only the screens it must recognise are known to it; anything else ends the game as a failure.
#pragma once

#include <string>
#include <vector>

#include "harness/driver.h"

namespace web {

struct GameResult {
    bool won = false;
    std::string failure;  // the screen it could not read, when it did not win
    int turns = 0;
    int answered = 0;   // store problems answered
    int lotteries = 0;  // lotteries played
    bool lotteryOutcomeShown = false;
};

// From the setup screen's first question: every problem kind, the names, then turns until
// someone wins (at most `turns` rolls), answering problems and playing lotteries.
GameResult playWholeGame(harness::Driver& driver, const std::vector<std::string>& names,
                         const std::string& winningAmount, int turns);

}  // namespace web
