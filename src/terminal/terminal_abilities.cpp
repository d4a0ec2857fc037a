// SPDX-License-Identifier: GPL-3.0-or-later
// What the terminal can do, worked out from its capability values and the environment.
#include "terminal/terminal_abilities.h"

namespace {

constexpr int blinkNotWithColour = 8;  // the blink bit of ncv

int colourCount(const TerminalFacts& facts) {
    if (!facts.ansiColours && !facts.cgaColours) {
        return 0;
    }
    return facts.colours >= 16 ? 16 : (facts.colours >= 8 ? 8 : 0);
}

}  // namespace

TerminalFacts terminalFacts(const TerminfoRecord& record, const TerminalEnvironment& environment) {
    TerminalFacts facts;
    facts.colours = capNumber(record, Cap::maxColours);
    facts.noColourVideo = capNumber(record, Cap::noColourVideo);
    facts.ansiColours =
        hasCap(record, Cap::setAnsiForeground) && hasCap(record, Cap::setAnsiBackground);
    facts.cgaColours =
        hasCap(record, Cap::setCgaForeground) && hasCap(record, Cap::setCgaBackground);
    facts.blinkAttribute = hasCap(record, Cap::enterBlinkMode);
    facts.backColourErase = capFlag(record, Cap::backColourErase);
    facts.autoMargins = capFlag(record, Cap::autoMargins);
    facts.lateWrap = capFlag(record, Cap::eatNewlineGlitch);
    facts.lineDrawingSet = hasCap(record, Cap::enterAltCharset);
    facts.lineDrawingMap = capText(record, Cap::altCharsetMap);
    facts.cursorShapes = hasCap(record, Cap::setCursorStyle);
    facts.insideTmux = environment.insideTmux;
    facts.insideScreen = environment.insideScreen;
    facts.utf8 = environment.utf8;
    return facts;
}

TerminalAbilities terminalAbilities(const TerminalFacts& facts) {
    TerminalAbilities abilities;
    abilities.colours = colourCount(facts);
    bool blinkLostWithColour = abilities.colours > 0 && facts.noColourVideo > 0 &&
                               (facts.noColourVideo & blinkNotWithColour) != 0;
    abilities.blink = facts.blinkAttribute && !blinkLostWithColour;
    abilities.insideMultiplexer = facts.insideTmux || facts.insideScreen;
    // Inside tmux or screen, TERM may still name the outer terminal and claim bce. Screen
    // erases to the default background unless told otherwise, and tmux leaves cells erased
    // in colour out of what it captures; there blanks are written.
    abilities.eraseKeepsColour =
        (facts.backColourErase && !abilities.insideMultiplexer) || abilities.colours == 0;
    abilities.lineDrawing = facts.lineDrawingSet && !facts.lineDrawingMap.empty();
    abilities.lastCellSafe = !facts.autoMargins || facts.lateWrap;
    abilities.cursorShapes = facts.cursorShapes;
    abilities.unicode = facts.utf8;
    return abilities;
}
