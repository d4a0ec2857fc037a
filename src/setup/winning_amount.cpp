// The winning-amount question: a typed line, 20 to 999 dollars, or N to keep 100.
#include "setup/winning_amount.h"

#include "console/numeric.h"
#include "setup/setup_screen.h"

namespace {

constexpr double lowestAmount = 20;
constexpr double highestAmount = 999;

}  // namespace

void askWinningAmount(GameState& state, Console& console) {
    console.setColour(12, 0);
    clearRow(console, setupQuestionRow);
    console.moveCursor(setupQuestionRow, 1);
    console.printText("What would you like the winning score to be? ");
    for (;;) {
        std::string answer = console.readLine();
        double amount = numericValue(answer);
        if (amount >= lowestAmount && amount <= highestAmount) {
            state.options.winningAmount = static_cast<float>(amount);
            console.setColour(7, 0);
            clearRow(console, setupMessageRow);
            return;
        }
        if (answer == "N" || answer == "n") {
            return;
        }
        // The message stands in for the question; the next line is typed just below it.
        console.moveCursor(setupMessageRow, 1);
        console.setColour(4, 0);
        console.printLine("The score must be between 20 and 999");
    }
}
