// SPDX-License-Identifier: GPL-3.0-or-later
// A console on scripted keys for the setup tests, and how a run of a screen ended.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/console.h"
#include "game/game_state.h"
#include "support/scripted_platform.h"

enum class RunEnd { Returned, KeysRanOut, ProgramExited };

// Keys from pieces: a piece starting with code 0 is one extended key, any other piece is typed
// one key per character.
inline std::vector<KeyPress> script(std::initializer_list<KeyPress> pieces) {
    std::vector<KeyPress> keys;
    for (const KeyPress& piece : pieces) {
        if (!piece.empty() && piece[0] == '\0') {
            keys.push_back(piece);
        } else {
            for (KeyPress key : keysOf(piece)) {
                keys.push_back(key);
            }
        }
    }
    return keys;
}

struct ScreenRun {
    ScriptedPlatform platform;
    Console console{platform};
    GameState state;
    int exitStatus = -1;

    explicit ScreenRun(std::vector<KeyPress> keys = {}) : platform(std::move(keys)) {}

    RunEnd run(const std::function<void()>& screen) {
        try {
            screen();
            return RunEnd::Returned;
        } catch (const ScriptEnd&) {
            return RunEnd::KeysRanOut;
        } catch (const ProgramExit& exit) {
            exitStatus = exit.status;
            return RunEnd::ProgramExited;
        }
    }

    const Screen& screen() const { return console.screen(); }
};

// True when every cell is a blank in these colours: what exitOnEscape leaves behind.
inline bool screenIsBlank(const Screen& screen, int foreground, int background) {
    for (const Cell& cell : screen.cells) {
        if (cell.character != ' ' || cell.foreground != foreground ||
            cell.background != background || cell.blink) {
            return false;
        }
    }
    return true;
}

// Fills a row with a character in a colour, so that a test can see which cells were written.
inline void fillRow(Console& console, int row, char filler, int foreground) {
    console.setColour(foreground, 0);
    console.moveCursor(row, 1);
    console.printText(std::string(screenColumns, filler));
}
