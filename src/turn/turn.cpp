// SPDX-License-Identifier: GPL-3.0-or-later
// One player's turn, from the roll prompt to the hand-over, and the win screen.
#include "turn/turn.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "board/board.h"
#include "board/game_screen.h"
#include "game/rule_amounts.h"
#include "screen_parts/colours.h"
#include "screen_parts/exit_on_escape.h"
#include "screen_parts/layout.h"
#include "turn/bonus_room.h"
#include "turn/lottery.h"
#include "turn/random_draw.h"
#include "turn/store.h"

namespace {

std::string blanks(int count) {
    return std::string(count, ' ');
}

void printLineAt(Console& console, ScreenPlace place, std::string_view text) {
    moveTo(console, place);
    console.printLine(text);
}

// All of the box's inside but its last column, which keeps whatever it had.
void clearMessageBox(Console& console) {
    using namespace layout::messageBox;
    setColour(console, colour::plain);
    for (int row = firstInsideRow; row <= lastInsideRow; ++row) {
        printLineAt(console, {row, insideColumn}, blanks(clearedWidth));
    }
}

void showRollPrompt(const Player& player, Console& console) {
    setColour(console, colour::rollPrompt);
    moveTo(console, layout::promptLine);
    console.printText(player.name);
    console.printLine(" press ENTER to roll the dice and move.     ");
}

void showDice(const GameState& state, Console& console) {
    setColour(console, colour::diceValue);
    const int dice[] = {state.dieOne, state.dieTwo};
    for (std::size_t die = 0; die < layout::dice::windows.size(); ++die) {
        // The free number format's leading blank puts the digit over the shade character.
        console.moveCursor(layout::dice::row, layout::dice::windows[die].shadeColumn - 1);
        console.printNumber(static_cast<float>(dice[die]), true);
    }
}

void showRollResult(const Player& player, Console& console, int total) {
    setColour(console, colour::plain);
    printLineAt(console, layout::resultLine, blanks(layout::resultLineClearedWidth));
    setColour(console, colour::rollPrompt);
    moveTo(console, layout::promptLine);
    console.printText(player.name);
    console.printText(", you rolled a total of ");
    console.printUsing("##", total, false);
    // Wipes what is left of a longer earlier prompt.
    console.printLine(blanks(14));
}

// Passing square 36 pays; standing on it before or after the move does not.
void moveToken(Player& player, int total) {
    player.square += total;
    if (player.square > boardSquareCount) {
        player.money += bankPayment;
        player.square -= boardSquareCount;
    }
}

void announcePlace(const Player& player, Console& console, Place place) {
    moveTo(console, layout::arrival::playerName);
    setColour(console, colour::playerName);
    console.printLine(player.name);
    moveTo(console, layout::arrival::youAreIn);
    setColour(console, colour::heading);
    console.printLine("You are in the");
    setColour(console, colour::placeName);
    console.moveCursor(layout::arrival::placeRow, placeTextColumn(place));
    console.printLine(placeText(place));
}

void takeSquareEffect(GameState& state, LessonRecord& lesson, Console& console) {
    const Player& player = currentPlayer(state);
    const Place place = placeOf(player.square);
    switch (place) {
        case Place::BonusRoom:
            visitBonusRoom(state, console);
            return;
        case Place::Lottery:
            playLottery(state, console);
            return;
        default:
            announcePlace(player, console, place);
            if (place != Place::Bank) {
                visitStore(state, lesson, console);
            }
            return;
    }
}

int nextPlayer(const GameState& state) {
    return state.currentPlayer == state.options.playerCount ? 1 : state.currentPlayer + 1;
}

}  // namespace

void rollDice(GameState& state, Console& console) {
    console.reseedFromClock();
    state.dieOne = nextWhole(console, dieFaces) + 1;
    state.dieTwo = nextWhole(console, dieFaces) + 1;
}

float drawStake(Console& console) {
    return static_cast<float>(drawInRange(console, stakeCents)) / 100.0f;
}

bool playTurn(GameState& state, LessonRecord& lesson, Console& console) {
    Player& player = currentPlayer(state);
    showRollPrompt(player, console);
    // Any key rolls, not only Enter.
    console.expectKey(KeyWait::anyKey);
    if (isEscape(console.waitForKey())) {
        exitOnEscape(console);
    }
    clearMessageBox(console);
    rollDice(state, console);
    showDice(state, console);
    const int total = state.dieOne + state.dieTwo;
    showRollResult(player, console, total);
    eraseToken(state, console, state.currentPlayer);
    moveToken(player, total);
    drawToken(state, console, state.currentPlayer);
    state.stake = drawStake(console);
    takeSquareEffect(state, lesson, console);
    drawStatusLines(state, console);
    // Only the player whose turn it is can win, and only after the square has paid or charged.
    if (player.money >= state.options.winningAmount) {
        return true;
    }
    state.currentPlayer = nextPlayer(state);
    return false;
}

void showWinner(const GameState& state, Console& console) {
    clearMessageBox(console);
    printLineAt(console, layout::promptLine, blanks(layout::promptLineClearedWidth));
    setColour(console, colour::celebration);
    printLineAt(console, layout::winner::congratulations, "CONGRATULATIONS");
    printLineAt(console, layout::winner::name, currentPlayer(state).name);
    setColour(console, colour::heading);
    printLineAt(console, layout::winner::youHaveWon, "You have won the");
    printLineAt(console, layout::winner::game, "game!");
    printLineAt(console, layout::winner::pressEnter, "Press ENTER");
    // Any key continues; Esc has no special meaning here.
    console.expectKey(KeyWait::anyKeyNoExit);
    console.waitForKey();
}
