// SPDX-License-Identifier: GPL-3.0-or-later
// The winning-amount question: a typed line, 20 to 999 dollars, or N to keep the default.
#include "setup/winning_amount.h"

#include "console/numeric.h"
#include "game/rule_amounts.h"
#include "screen_parts/colours.h"
#include "screen_parts/layout.h"

namespace {

using layout::setup::messageRow;
using layout::setup::questionRow;

}  // namespace

float askWinningAmount(Console& console) {
    setColour(console, colour::question);
    clearRow(console, questionRow);
    console.moveCursor(questionRow, layout::firstColumn);
    console.printText("What would you like the winning score to be? ");
    for (;;) {
        console.expectKey(KeyWait::amountLine, longestLine);
        std::string answer = console.readLine();
        double amount = numericValue(answer);
        if (amount >= lowestWinningAmount && amount <= highestWinningAmount) {
            setColour(console, colour::plain);
            clearRow(console, messageRow);
            return static_cast<float>(amount);
        }
        if (answer == "N" || answer == "n") {
            return defaultWinningAmount;
        }
        // The message stands in for the question; the next line is typed just below it.
        console.moveCursor(messageRow, layout::firstColumn);
        setColour(console, colour::warning);
        console.printLine("The score must be between 20 and 999");
    }
}
