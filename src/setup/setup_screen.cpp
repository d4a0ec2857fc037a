// SPDX-License-Identifier: GPL-3.0-or-later
// The setup screen: title header, Esc hint, player count, winning amount and problem kinds.
#include "setup/setup_screen.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "screen_parts/colours.h"
#include "screen_parts/esc_hint.h"
#include "screen_parts/exit_on_escape.h"
#include "screen_parts/layout.h"
#include "screen_parts/title_header.h"
#include "setup/winning_amount.h"

namespace {

using layout::setup::messageRow;
using layout::setup::questionRow;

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

int askPlayerCount(Console& console) {
    setColour(console, colour::question);
    console.moveCursor(questionRow, layout::firstColumn);
    console.printText("How many players in this game (1-4)? ");
    // Keys are read in black, so that nothing typed would show.
    setColour(console, colour::hidden);
    console.expectKey(KeyWait::playerCount);
    KeyPress key = waitForOneOf(console, {"1", "2", "3", "4"});
    return key[0] - '0';
}

bool askYesNo(Console& console, std::string_view question) {
    setColour(console, colour::question);
    clearRow(console, questionRow);
    console.moveCursor(questionRow, layout::firstColumn);
    console.printText(question);
    setColour(console, colour::hidden);
    console.expectKey(KeyWait::yesNo);
    KeyPress key = waitForOneOf(console, {"Y", "y", "N", "n"});
    if (key == "N" || key == "n") {
        return false;
    }
    // A yes answers the "You MUST select" message, so it goes.
    setColour(console, colour::plain);
    clearRow(console, messageRow);
    return true;
}

// Asks again until at least one kind is chosen.
void askProblemKinds(GameOptions& options, Console& console) {
    for (;;) {
        for (const ProblemKindRules& rules : problemKinds) {
            includesKind(options, rules.kind) = askYesNo(console, rules.question);
        }
        if (includesAnyKind(options)) {
            return;
        }
        console.moveCursor(messageRow, layout::firstColumn);
        setColour(console, colour::warning);
        console.printLine("You MUST select at at least one type of problem!");
    }
}

}  // namespace

GameOptions askOptions(Console& console) {
    drawTitleHeader(console);
    drawEscHint(console, layout::setup::escHintRow);
    GameOptions options;
    options.playerCount = askPlayerCount(console);
    options.winningAmount = askWinningAmount(console);
    askProblemKinds(options, console);
    return options;
}
