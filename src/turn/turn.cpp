// One player's turn, from the roll prompt to the hand-over, and the win screen.
#include "turn/turn.h"

#include <string>
#include <string_view>

#include "board/board.h"
#include "board/game_screen.h"
#include "core/exit_on_escape.h"
#include "turn/bonus_room.h"
#include "turn/lottery.h"
#include "turn/random_draw.h"
#include "turn/store.h"

namespace {

constexpr int promptRow = 20;
constexpr int resultRow = 21;
constexpr int lineColumn = 14;  // where the prompt and result lines start
constexpr float bankPayment = 5.00f;
constexpr int dieFaces = 6;

std::string blanks(int count) {
    return std::string(count, ' ');
}

void printLineAt(Console& console, int row, int column, std::string_view text) {
    console.moveCursor(row, column);
    console.printLine(text);
}

// Only columns 41 to 59 of the box's inside: column 60 keeps whatever it had.
void clearMessageBox(Console& console) {
    console.setColour(7, 0);
    for (int row = 11; row <= 18; ++row) {
        printLineAt(console, row, 41, blanks(19));
    }
}

void showRollPrompt(const Player& player, Console& console) {
    console.setColour(15, 0);
    console.moveCursor(promptRow, lineColumn);
    console.printText(player.name);
    console.printLine(" press ENTER to roll the dice and move.     ");
}

void showDice(const GameState& state, Console& console) {
    console.setColour(15, 0);
    // The free number format's leading blank puts each digit over its shade character.
    console.moveCursor(9, 26);
    console.printNumber(static_cast<float>(state.dieOne), true);
    console.moveCursor(9, 51);
    console.printNumber(static_cast<float>(state.dieTwo), true);
}

void showRollResult(const Player& player, int total, Console& console) {
    console.setColour(7, 0);
    printLineAt(console, resultRow, lineColumn, blanks(40));
    console.setColour(15, 0);
    console.moveCursor(promptRow, lineColumn);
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

void announcePlace(const Player& player, Place place, Console& console) {
    console.moveCursor(11, 42);
    console.setColour(12, 0);
    console.printLine(player.name);
    console.moveCursor(12, 43);
    console.setColour(15, 0);
    console.printLine("You are in the");
    console.setColour(13, 0);
    console.moveCursor(13, placeTextColumn(place));
    console.printLine(placeText(place));
}

void takeSquareEffect(GameState& state, Console& console) {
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
            announcePlace(player, place, console);
            if (place != Place::Bank) {
                visitStore(state, console);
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
    return drawInRange(console, 100, 16, 75) / 100.0f;
}

bool playTurn(GameState& state, Console& console) {
    Player& player = currentPlayer(state);
    showRollPrompt(player, console);
    // Any key rolls, not only Enter.
    if (isEscape(console.waitForKey())) {
        exitOnEscape(console);
    }
    clearMessageBox(console);
    rollDice(state, console);
    showDice(state, console);
    const int total = state.dieOne + state.dieTwo;
    showRollResult(player, total, console);
    eraseToken(state, console, state.currentPlayer);
    moveToken(player, total);
    drawToken(state, console, state.currentPlayer);
    state.stake = drawStake(console);
    takeSquareEffect(state, console);
    drawStatusLines(state, console);
    // Only the player whose turn it is can win, and only after the square has paid or charged.
    if (player.money >= state.options.winningAmount) {
        return true;
    }
    state.currentPlayer = nextPlayer(state);
    return false;
}

void showWinner(GameState& state, Console& console) {
    clearMessageBox(console);
    printLineAt(console, promptRow, lineColumn, blanks(52));
    console.setColour(21, 0);
    printLineAt(console, 12, 43, "CONGRATULATIONS");
    printLineAt(console, 13, 43, currentPlayer(state).name);
    console.setColour(15, 0);
    printLineAt(console, 15, 43, "You have won the");
    printLineAt(console, 16, 43, "game!");
    printLineAt(console, 18, 43, "Press ENTER");
    // Any key continues; Esc has no special meaning here.
    console.waitForKey();
}
