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

// A record made from a base with what differs changed.
template <typename Record, typename Change>
Record with(Record record, Change change) {
    change(record);
    return record;
}

// One row a terminal type, and the cases where the environment changes the answer; each type
// says what differs from xterm-256color.
inline std::vector<TerminalTypeCase> terminalTypeCases() {
    using Facts = TerminalFacts;
    using Abilities = TerminalAbilities;
    const Facts xterm = xterm256Facts();
    const Abilities xtermCan = xterm256Abilities();
    return {
        {"xterm-256color", "xterm-256color", xterm, xtermCan},
        {"xterm-256color inside tmux", "xterm-256color", insideTmux(xterm),
         insideMultiplexer(xtermCan)},
        {"xterm", "xterm",
         with(xterm,
              [](Facts& f) {
                  f.colours = 8;
                  f.cgaColours = true;
              }),
         with(xtermCan, [](Abilities& a) { a.colours = 8; })},
        {"tmux-256color", "tmux-256color",
         with(xterm,
              [](Facts& f) {
                  f.backColourErase = false;
                  f.lineDrawingMap = screenLineDrawing;
                  f.insideTmux = true;
              }),
         insideMultiplexer(xtermCan)},
        {"screen-256color inside screen", "screen-256color",
         with(xterm,
              [](Facts& f) {
                  f.backColourErase = false;
                  f.lineDrawingMap = screenLineDrawing;
                  f.cursorShapes = false;
                  f.insideScreen = true;
              }),
         with(insideMultiplexer(xtermCan), [](Abilities& a) { a.cursorShapes = false; })},
        {"linux without UTF-8", "linux",
         with(xterm,
              [](Facts& f) {
                  f.colours = 8;
                  f.noColourVideo = 18;
                  f.lineDrawingMap = screenLineDrawing;
                  f.cursorShapes = false;
                  f.utf8 = false;
              }),
         with(xtermCan,
              [](Abilities& a) {
                  a.colours = 8;
                  a.cursorShapes = false;
                  a.unicode = false;
              })},
        {"vt100", "vt100",
         with(xterm,
              [](Facts& f) {
                  f.colours = -1;
                  f.ansiColours = false;
                  f.backColourErase = false;
                  f.lineDrawingMap = vt100LineDrawing;
                  f.cursorShapes = false;
                  f.utf8 = false;
              }),
         with(xtermCan,
              [](Abilities& a) {
                  a.colours = 0;
                  a.cursorShapes = false;
                  a.unicode = false;
              })},
        {"an unknown type", nullptr, Facts{},
         with(xtermCan,
              [](Abilities& a) {
                  a.colours = 0;
                  a.blink = false;
                  a.lineDrawing = false;
                  a.cursorShapes = false;
                  a.unicode = false;
              })},
    };
}
