// SPDX-License-Identifier: GPL-3.0-or-later
// What the terminal can do, worked out from its capability values and the environment.
#pragma once

#include <string>

#include "terminal/terminfo_record.h"

// The facts read once at start: terminfo's values for the terminal type, and the environment.
struct TerminalFacts {
    int colours = -1;          // terminfo's colors; -1 when it has none
    int noColourVideo = -1;    // ncv: the attributes lost with colour, -1 when not given
    bool ansiColours = false;  // setaf and setab
    bool cgaColours = false;   // setf and setb
    bool blinkAttribute = false;
    bool backColourErase = false;  // bce
    bool autoMargins = false;      // am
    bool lateWrap = false;         // xenl: the wrap waits for the next glyph
    bool lineDrawingSet = false;   // smacs
    std::string lineDrawingMap{};  // acsc
    bool cursorShapes = false;     // Ss
    bool insideTmux = false;       // TMUX is set
    bool insideScreen = false;     // STY is set
    bool utf8 = false;             // the locale's character set is UTF-8
    bool operator==(const TerminalFacts&) const = default;
};

struct TerminalAbilities {
    int colours = 16;                // 0 for none, 8, or 16 and more
    bool blink = true;               // the terminal has a blink attribute that survives colour
    bool eraseKeepsColour = false;   // erasing paints the background, or there are no colours
    bool lineDrawing = false;        // box glyphs can come from the line-drawing set
    bool insideMultiplexer = false;  // tmux or screen, whatever TERM names
    bool lastCellSafe = false;       // writing the bottom right cell does not scroll
    bool cursorShapes = false;
    bool unicode = false;  // glyphs are written in UTF-8
    bool operator==(const TerminalAbilities&) const = default;
};

// What the environment tells, read once at start.
struct TerminalEnvironment {
    bool insideTmux = false;    // TMUX is set
    bool insideScreen = false;  // STY is set
    bool utf8 = false;          // the locale's character set is UTF-8
};

TerminalFacts terminalFacts(const TerminfoRecord& record, const TerminalEnvironment& environment);
TerminalAbilities terminalAbilities(const TerminalFacts& facts);
