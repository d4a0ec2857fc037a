// Checks shared by the end-to-end tests: terminal modes and the game's first screen.
#pragma once

#include <sstream>
#include <string>

#include "e2e/tmux_driver.h"

namespace e2e {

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

inline constexpr int questionRow = 12;
inline const std::string playerQuestion = "How many players in this game (1-4)? ";

// Waits for the player-count question of the setup screen.
inline bool waitForSetup(TmuxSession& session) {
    return session.waitForText(questionRow, 1, playerQuestion);
}

inline constexpr int promptRow = 20;
inline constexpr int promptColumn = 14;

inline std::string namePrompt(int slot) {
    return "Player " + std::to_string(slot) + ", please enter your name: ";
}

// From the setup screen to the first name prompt of a game for this many players.
inline bool reachNameEntry(TmuxSession& session, int players = 1) {
    if (!waitForSetup(session)) {
        return false;
    }
    session.sendKeys({std::to_string(players)});
    if (!session.waitForText(questionRow, 1, "What would you like the winning score to be?")) {
        return false;
    }
    session.sendKeys({"N", "Enter"});
    for (const char* kind : {"ADDITION", "SUBTRACTION", "MULTIPLICATION"}) {
        std::string question = std::string("Would you like to include MONEY ") + kind;
        if (!session.waitForText(questionRow, 1, question)) {
            return false;
        }
        session.sendKeys({"Y"});
    }
    return session.waitForText(questionRow, 1, namePrompt(1));
}

// From the setup screen to the roll prompt of a one-player game for "Ann".
inline bool startOnePlayerGame(TmuxSession& session) {
    if (!reachNameEntry(session, 1)) {
        return false;
    }
    session.sendText("Ann");
    session.sendKeys({"Enter"});
    return session.waitForText(promptRow, promptColumn, "Ann press ENTER to roll the dice");
}

// Presses Esc; empty when the program then left with status 0 and the terminal back in its
// normal mode, else what went wrong.
inline std::string escapeFault(TmuxSession& session) {
    session.sendKeys({"Escape"});
    auto status = session.waitForExit();
    if (!status.has_value()) {
        return "the program did not end\n" + session.capture().picture();
    }
    if (*status != 0) {
        return "exit status " + std::to_string(*status);
    }
    std::string modes = session.modesAfterExit();
    return modesNormal(modes) ? "" : "terminal modes: " + modes;
}

}  // namespace e2e
