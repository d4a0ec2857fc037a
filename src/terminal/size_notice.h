// The notice shown instead of the game while the terminal is smaller than the screen.
#pragma once

#include <string>
#include <vector>

struct NoticeLine {
    int row = 1;  // 1-based, within the terminal
    int column = 1;
    std::string text;
};

// True when the terminal holds the whole 80x25 screen.
bool terminalFitsScreen(int rows, int columns);

// The lines of the notice, centred in a terminal of this size and cut to fit it.
std::vector<NoticeLine> sizeNotice(int rows, int columns);
