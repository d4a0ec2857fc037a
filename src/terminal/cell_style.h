// SPDX-License-Identifier: GPL-3.0-or-later
// How a cell's colours and blinking look on a terminal, given what the terminal can do.
#pragma once

#include "console/screen.h"
#include "terminal/terminal_abilities.h"

struct CellStyle {
    int foreground = 7;  // terminal colour number; unused without colours
    int background = 0;
    bool bold = false;       // stands in for the bright colours 8 to 15
    bool blink = false;      // the terminal's own blink attribute
    bool softBlink = false;  // blinks in software instead
    bool hidden = false;     // invisible on a real screen, so drawn as a blank
};

// The terminal colour number (ANSI order: red before blue) of a CGA colour 0 to 15.
int terminalColour(int cgaColour);

CellStyle cellStyle(const Cell& cell, const TerminalAbilities& abilities);
