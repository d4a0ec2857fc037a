// SPDX-License-Identifier: GPL-3.0-or-later
// The phase cycle of a run: setup, names, play, winner, and back to setup.
#include "program/program.h"

#include "board/game_screen.h"
#include "game/new_game.h"
#include "setup/name_entry.h"
#include "setup/setup_screen.h"
#include "turn/turn.h"

void startGame(GameState& state, LessonRecord& lesson, Console& console) {
    ++lesson.gamesStarted;
    state = newGame(state.options, namesOf(state));
    drawGameScreen(state, console);
}

void runProgram(GameState& state, LessonRecord& lesson, Console& console) {
    for (;;) {
        state.options = askOptions(console);
        runNameEntry(state, console);
        startGame(state, lesson, console);
        while (!playTurn(state, lesson, console)) {
        }
        showWinner(state, console);
    }
}
