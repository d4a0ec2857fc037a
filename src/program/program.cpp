// The phase cycle of a run: setup, names, play, winner, and back to setup.
#include "program/program.h"

#include "board/game_screen.h"
#include "setup/name_entry.h"
#include "setup/setup_screen.h"
#include "turn/turn.h"

void startGame(GameState& state, Console& console) {
    // Every slot, used or not, so nothing of an earlier game carries over.
    for (int slot = 1; slot <= playerSlots; ++slot) {
        Player& player = playerInSlot(state, slot);
        player.money = startingMoney;
        player.square = 1;
        player.token = static_cast<char>(slotTokens[slot - 1]);
    }
    drawGameScreen(state, console);
    state.currentPlayer = 1;
}

void runProgram(GameState& state, Console& console) {
    for (;;) {
        runSetup(state, console);
        runNameEntry(state, console);
        startGame(state, console);
        while (!playTurn(state, console)) {
        }
        showWinner(state, console);
    }
}
