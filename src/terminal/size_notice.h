// SPDX-License-Identifier: GPL-3.0-or-later
// The notice shown instead of the game while the terminal is smaller than the screen.
#pragma once

#include <string>
#include <vector>

#include "console/keys.h"

struct NoticeLine {
    int row = 1;  // 1-based, within the terminal
    int column = 1;
    std::string text;
};

// True when the terminal holds the whole 80x25 screen.
bool terminalFitsScreen(int rows, int columns);

// True for the keys that leave the game from the notice, as they do from the game: Esc, Ctrl-C.
bool leavesFromNotice(const KeyPress& key);

// The lines of the notice, centred in a terminal of this size and cut to fit it; with too few
// rows for all of them, the way out stays longest.
std::vector<NoticeLine> sizeNotice(int rows, int columns);
