// SPDX-License-Identifier: GPL-3.0-or-later
// How a cell's colours and blinking look on a terminal, given what the terminal can do.
#include "terminal/cell_style.h"

#include <array>

namespace {

// CGA puts blue at 1 and red at 4; terminals count the other way round.
constexpr std::array<int, 8> terminalOrder{0, 4, 2, 6, 1, 5, 3, 7};
constexpr int brightFlag = 8;

}  // namespace

int terminalColour(int cgaColour) {
    return terminalOrder[cgaColour & 7] | (cgaColour & brightFlag);
}

CellStyle cellStyle(const Cell& cell, const TerminalAbilities& abilities) {
    CellStyle style;
    bool bright = (cell.foreground & brightFlag) != 0;
    style.foreground =
        terminalColour(abilities.colours >= 16 ? cell.foreground : cell.foreground & 7);
    style.background = terminalColour(cell.background & 7);
    style.bold = bright && abilities.colours < 16;
    style.blink = cell.blink && abilities.blink;
    style.softBlink = cell.blink && !abilities.blink;
    // Without colours, a text in its own background colour would otherwise show.
    style.hidden = abilities.colours == 0 && cell.foreground == cell.background;
    return style;
}
