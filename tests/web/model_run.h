// SPDX-License-Identifier: GPL-3.0-or-later
// The screen model run on the same keys and clock as the page, to compare the two cell by cell.
#pragma once

#include <string>
#include <vector>

#include "console/narrator.h"
#include "harness/screen_view.h"

namespace web {

// The page's clock start, in ms since the epoch, for the local time the scripted clock starts
// at (noon on 2026-12-22) and some seconds after.
double scriptedClockStart(int laterSeconds = 0);

// Keys as the bridge takes them: tmux names, or "text:" and the text.
using Step = std::string;

struct ModelRun {
    harness::ScreenView view;  // the screen and cursor, as the page would show them
    int bells = 0;
    // With `keepWaits`, the 25 rows (UTF-8) the game showed each time it waited for a key.
    std::vector<std::vector<std::string>> waits;
    // With `keepWaits`, what the narrator said at each of those waits.
    std::vector<Narration> narrations;
    // The kind of wait the game named at each key read, and at the wait no key answered, by
    // its name in keyWaitNames.
    std::vector<std::string> kinds;
    bool ended = false;  // the program left (by Esc) rather than waiting for more keys
};

// The model after the keys.
ModelRun runModel(const std::vector<Step>& steps, int laterSeconds = 0, bool keepWaits = false);

// The keys of a whole two-player game to the win (Ann and Bob, to $20, every kind of problem),
// played by the bot on the model with the clock started that much later; none when the bot
// could not finish it.
std::vector<Step> wholeGameSteps(int laterSeconds);

// The cells where two views differ, for failure messages; "" when they are the same.
std::string differences(const harness::ScreenView& page, const harness::ScreenView& model);

}  // namespace web
