// The setup screen: title header, Esc hint, player count, winning amount and problem kinds.
#include "setup/setup_screen.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

#include "core/exit_on_escape.h"
#include "setup/winning_amount.h"

namespace {

struct ProblemKindQuestion {
    const char* text;
    bool GameOptions::*choice;
};

constexpr std::array<ProblemKindQuestion, 3> problemKindQuestions{{
    {"Would you like to include MONEY ADDITION problems? ", &GameOptions::includeAddition},
    {"Would you like to include MONEY SUBTRACTION problems? ", &GameOptions::includeSubtraction},
    {"Would you like to include MONEY MULTIPLICATION problems? ",
     &GameOptions::includeMultiplication},
}};

// Waits for one of the given keys; Esc ends the program and every other key is ignored.
KeyPress waitForOneOf(Console& console, std::initializer_list<std::string_view> accepted) {
    for (;;) {
        KeyPress key = console.waitForKey();
        if (isEscape(key)) {
            exitOnEscape(console);
        }
        if (std::find(accepted.begin(), accepted.end(), key) != accepted.end()) {
            return key;
        }
    }
}

void askPlayerCount(GameState& state, Console& console) {
    console.setColour(12, 0);
    console.moveCursor(setupQuestionRow, 1);
    console.printText("How many players in this game (1-4)? ");
    // Keys are read in black, so that nothing typed would show.
    console.setColour(0, 0);
    KeyPress key = waitForOneOf(console, {"1", "2", "3", "4"});
    state.options.playerCount = key[0] - '0';
}

bool askYesNo(Console& console, const char* question) {
    console.setColour(12, 0);
    clearRow(console, setupQuestionRow);
    console.moveCursor(setupQuestionRow, 1);
    console.printText(question);
    console.setColour(0, 0);
    KeyPress key = waitForOneOf(console, {"Y", "y", "N", "n"});
    if (key == "N" || key == "n") {
        return false;
    }
    // A yes answers the "You MUST select" message, so it goes.
    console.setColour(7, 0);
    clearRow(console, setupMessageRow);
    return true;
}

void askProblemKinds(GameState& state, Console& console) {
    GameOptions& options = state.options;
    for (;;) {
        for (const ProblemKindQuestion& question : problemKindQuestions) {
            options.*question.choice = true;
        }
        for (const ProblemKindQuestion& question : problemKindQuestions) {
            options.*question.choice = askYesNo(console, question.text);
        }
        if (options.includeAddition || options.includeSubtraction ||
            options.includeMultiplication) {
            return;
        }
        console.moveCursor(setupMessageRow, 1);
        console.setColour(4, 0);
        console.printLine("You MUST select at at least one type of problem!");
    }
}

}  // namespace

void drawTitleHeader(Console& console) {
    console.setColour(3, 0);
    console.clearScreen();
    console.moveCursor(1, 33);
    console.printLine("Pocketchanger");
    console.setColour(2, 0);
    console.moveCursor(3, 35);
    console.printLine(console.dateText());
    console.setColour(6, 0);
    console.moveCursor(2, 30);
    console.printLine("by Quorvin Ashtrell");
}

void drawEscHint(Console& console, int row) {
    console.moveCursor(row, 1);
    console.setColour(4, 0);
    console.printText("ESC - Exit to DOS                           ");
}

void runSetup(GameState& state, Console& console) {
    drawTitleHeader(console);
    drawEscHint(console, setupEscHintRow);
    askPlayerCount(state, console);
    state.options.winningAmount = 100.0f;
    askWinningAmount(state, console);
    askProblemKinds(state, console);
}
