// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal types the tests cover: their terminfo facts, and what the terminal can do then.
#pragma once

#include <vector>

#include "terminal/terminal_abilities.h"

struct TerminalTypeCase {
    const char* name;
    const char* term;  // null for a type terminfo does not know
    TerminalFacts facts;
    TerminalAbilities abilities;
};

inline const char* const xtermLineDrawing = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
inline const char* const screenLineDrawing =
    "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
inline const char* const vt100LineDrawing = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

inline TerminalFacts xterm256Facts() {
    return {.colours = 256,
            .ansiColours = true,
            .blinkAttribute = true,
            .backColourErase = true,
            .autoMargins = true,
            .lateWrap = true,
            .lineDrawingSet = true,
            .lineDrawingMap = xtermLineDrawing,
            .cursorShapes = true,
            .utf8 = true};
}

inline TerminalAbilities xterm256Abilities() {
    return {.colours = 16,
            .blink = true,
            .eraseKeepsColour = true,
            .lineDrawing = true,
            .lastCellSafe = true,
            .cursorShapes = true,
            .unicode = true};
}

inline TerminalFacts insideTmux(TerminalFacts facts) {
    facts.insideTmux = true;
    return facts;
}

// Inside tmux or screen blanks are written, whatever the outer terminal claims.
inline TerminalAbilities insideMultiplexer(TerminalAbilities abilities) {
    abilities.insideMultiplexer = true;
    abilities.eraseKeepsColour = false;
    return abilities;
}

// One row a terminal type, and the cases where the environment changes the answer.
inline std::vector<TerminalTypeCase> terminalTypeCases() {
    return {
        {"xterm-256color", "xterm-256color", xterm256Facts(), xterm256Abilities()},
        {"xterm-256color inside tmux", "xterm-256color", insideTmux(xterm256Facts()),
         insideMultiplexer(xterm256Abilities())},
        {"xterm",
         "xterm",
         {.colours = 8,
          .ansiColours = true,
          .cgaColours = true,
          .blinkAttribute = true,
          .backColourErase = true,
          .autoMargins = true,
          .lateWrap = true,
          .lineDrawingSet = true,
          .lineDrawingMap = xtermLineDrawing,
          .cursorShapes = true,
          .utf8 = true},
         {.colours = 8,
          .blink = true,
          .eraseKeepsColour = true,
          .lineDrawing = true,
          .lastCellSafe = true,
          .cursorShapes = true,
          .unicode = true}},
        {"tmux-256color",
         "tmux-256color",
         {.colours = 256,
          .ansiColours = true,
          .blinkAttribute = true,
          .autoMargins = true,
          .lateWrap = true,
          .lineDrawingSet = true,
          .lineDrawingMap = screenLineDrawing,
          .cursorShapes = true,
          .insideTmux = true,
          .utf8 = true},
         {.colours = 16,
          .blink = true,
          .lineDrawing = true,
          .insideMultiplexer = true,
          .lastCellSafe = true,
          .cursorShapes = true,
          .unicode = true}},
        {"screen-256color inside screen",
         "screen-256color",
         {.colours = 256,
          .ansiColours = true,
          .blinkAttribute = true,
          .autoMargins = true,
          .lateWrap = true,
          .lineDrawingSet = true,
          .lineDrawingMap = screenLineDrawing,
          .insideScreen = true,
          .utf8 = true},
         {.colours = 16,
          .blink = true,
          .lineDrawing = true,
          .insideMultiplexer = true,
          .lastCellSafe = true,
          .unicode = true}},
        {"linux without UTF-8",
         "linux",
         {.colours = 8,
          .noColourVideo = 18,
          .ansiColours = true,
          .blinkAttribute = true,
          .backColourErase = true,
          .autoMargins = true,
          .lateWrap = true,
          .lineDrawingSet = true,
          .lineDrawingMap = screenLineDrawing},
         {.colours = 8,
          .blink = true,
          .eraseKeepsColour = true,
          .lineDrawing = true,
          .lastCellSafe = true}},
        {"vt100",
         "vt100",
         {.blinkAttribute = true,
          .autoMargins = true,
          .lateWrap = true,
          .lineDrawingSet = true,
          .lineDrawingMap = vt100LineDrawing},
         {.colours = 0,
          .blink = true,
          .eraseKeepsColour = true,
          .lineDrawing = true,
          .lastCellSafe = true}},
        {"an unknown type",
         nullptr,
         {},
         {.colours = 0, .blink = false, .eraseKeepsColour = true, .lastCellSafe = true}},
    };
}
