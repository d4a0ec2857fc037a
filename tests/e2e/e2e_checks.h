// SPDX-License-Identifier: GPL-3.0-or-later
// Checks shared by the end-to-end tests: the screen's text and colours, terminal modes, the
// way out, the first steps of a game, and files' and commands' text; the playing and the
// reading are the harness's.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>

#include "harness/game_bot.h"
#include "harness/screen_reading.h"
#include "harness/tmux_driver.h"

namespace e2e {

// The tmux driver, the player bot and the screen reading are the harness's.
using namespace harness;

// A file's bytes, or nothing when it cannot be read.
inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The text without the line ends and blanks at its end.
inline std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

// The game binary with the standard settings.
inline Launch game(std::vector<std::string> arguments = {}) {
    Launch launch;
    launch.program = POCKETCHANGER_BINARY;
    launch.arguments = std::move(arguments);
    return launch;
}

// The terminal probe with the standard settings.
inline Launch probe() {
    Launch launch;
    launch.program = POCKET_PROBE_BINARY;
    return launch;
}

// True when `stty -a` lists the flag as set ("icanon", not "-icanon").
inline bool flagSet(const std::string& modes, const std::string& flag) {
    std::istringstream words(modes);
    std::string word;
    while (words >> word) {
        if (word == flag) {
            return true;
        }
    }
    return false;
}

// The terminal is back in its normal, cooked mode.
inline bool modesNormal(const std::string& modes) {
    return flagSet(modes, "icanon") && flagSet(modes, "echo") && flagSet(modes, "isig") &&
           flagSet(modes, "icrnl") && flagSet(modes, "ixon");
}

// Waits for the player-count question of the setup screen.
inline bool waitForSetup(TmuxSession& session) {
    return session.waitForText(questionRow, 1, playerQuestion);
}

// From the setup screen to the first name prompt of a game for this many players.
inline bool reachNameEntry(TmuxSession& session, int players = 1) {
    GameSetup setup;
    setup.players = players;
    return answerSetup(session.driver(), setup);
}

// From the setup screen to the roll prompt of a one-player game for "Ann".
inline bool startOnePlayerGame(TmuxSession& session) {
    return beginGame(session.driver(), GameSetup{});
}

// The text at (row, column), every cell in the CGA colour on black, blinking or not.
::testing::AssertionResult showsText(const ScreenView& screen, int row, int column,
                                     const std::string& text, int cgaColour, bool blink = false);
// `length` blanks from (row, column), whatever their colours.
::testing::AssertionResult showsBlanks(const ScreenView& screen, int row, int column, int length);

// The first failed check of a list, or success.
::testing::AssertionResult firstFailure(std::initializer_list<::testing::AssertionResult> results);

// The program ended with status 0, the terminal back in its normal modes and the shell's own
// screen back in place.
::testing::AssertionResult endedCleanly(TmuxSession& session);

}  // namespace e2e
