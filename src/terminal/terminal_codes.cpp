// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes the terminal type's capabilities give: the writer's codes, the start and the restore.
#include "terminal/terminal_codes.h"

#include "terminal/cell_style.h"
#include "terminal/number_template.h"

namespace {

// A parameterised capability, or no function when the terminal lacks it. The writer weighs
// several moves for every run of cells, so where the text has the common form its number is
// filled in by our own appends; terminfo's interpreter fills in the rest.
std::function<std::string(int)> oneParameter(const TerminfoRecord& record, Cap cap, int offset) {
    const std::string& text = capText(record, cap);
    if (text.empty()) {
        return {};
    }
    if (auto form = readNumberTemplate(text)) {
        return [form = *form, offset](int value) { return fillNumbers(form, value + offset); };
    }
    return [text, offset](int value) { return withParameters(text, value + offset); };
}

std::function<std::string(int, int)> cursorMove(const std::string& text) {
    if (auto form = readNumberTemplate(text)) {
        return
            [form = *form](int row, int column) { return fillNumbers(form, row - 1, column - 1); };
    }
    return [text](int row, int column) { return withParameters(text, row - 1, column - 1); };
}

// The colour sequence for a terminal colour number; setf and setb count in CGA order.
std::string colourCode(const TerminfoRecord& record, Cap ansi, Cap cga, int colour) {
    return hasCap(record, ansi) ? withParameters(capText(record, ansi), colour)
                                : withParameters(capText(record, cga), terminalColour(colour));
}

}  // namespace

TerminalCodes terminalCodes(const TerminfoRecord& record, const TerminalAbilities& abilities) {
    TerminalCodes codes;
    codes.colours = abilities.colours > 0;
    for (int colour = 0; colour < 16; ++colour) {
        codes.foreground[colour] =
            colourCode(record, Cap::setAnsiForeground, Cap::setCgaForeground, colour);
    }
    for (int colour = 0; colour < 8; ++colour) {
        codes.background[colour] =
            colourCode(record, Cap::setAnsiBackground, Cap::setCgaBackground, colour);
    }
    codes.reset = plainText(record, Cap::exitAttributeMode);
    codes.bold = plainText(record, Cap::enterBoldMode);
    codes.blink = plainText(record, Cap::enterBlinkMode);
    codes.lineDrawingOn = plainText(record, Cap::enterAltCharset);
    codes.lineDrawingOff = plainText(record, Cap::exitAltCharset);
    codes.resetEndsLineDrawing =
        codes.lineDrawingOff.empty() || codes.reset.find(codes.lineDrawingOff) != std::string::npos;
    codes.moveTo = cursorMove(capText(record, Cap::cursorAddress));
    codes.columnTo = oneParameter(record, Cap::columnAddress, -1);
    codes.forward = oneParameter(record, Cap::parmRightCursor, 0);
    codes.down = oneParameter(record, Cap::parmDownCursor, 0);
    std::function<std::string(int)> back = oneParameter(record, Cap::parmLeftCursor, 0);
    std::string backOne = plainText(record, Cap::cursorLeft);
    codes.backward = [back, backOne](int count) {
        return count == 1 && !backOne.empty() ? backOne : back ? back(count) : std::string();
    };
    std::string lineDown = plainText(record, Cap::cursorDown);
    std::string toStart = plainText(record, Cap::carriageReturn);
    // A line feed at the bottom would scroll, but the model's rows all lie above it.
    codes.nextLine = lineDown.empty() || toStart.empty() ? std::string() : toStart + lineDown;
    // A line feed keeps the column, as the terminal's modes leave out the carriage return.
    codes.lineDown = lineDown;
    codes.eraseKeepsColour = abilities.eraseKeepsColour;
    codes.eraseCharacters = oneParameter(record, Cap::eraseChars, 0);
    codes.eraseToLineEnd = plainText(record, Cap::clearToLineEnd);
    return codes;
}

ScreenControls screenControls(const TerminfoRecord& record, const TerminalAbilities& abilities) {
    ScreenControls controls;
    controls.clear = plainText(record, Cap::clearScreen);
    controls.hideCursor = plainText(record, Cap::cursorInvisible);
    controls.showCursor = plainText(record, Cap::cursorNormal);
    controls.cursorVeryVisible = plainText(record, Cap::cursorVeryVisible);
    controls.bell =
        plainText(record, hasCap(record, Cap::ringBell) ? Cap::ringBell : Cap::flashScreen);
    if (abilities.cursorShapes) {
        controls.cursorShape = oneParameter(record, Cap::setCursorStyle, 0);
    }
    return controls;
}

std::string startBytes(const TerminfoRecord& record, HighBytes high) {
    std::string bytes =
        plainText(record, Cap::enterCaMode) + plainText(record, Cap::enableAltCharset);
    if (high == HighBytes::MetaBit) {
        bytes += plainText(record, Cap::metaOn);
    }
    return bytes;
}

std::string restoreBytes(const TerminfoRecord& record, HighBytes high, int rows) {
    std::string bytes = "\x18";  // CAN: ends any sequence cut off half-way
    for (Cap cap :
         {Cap::exitAttributeMode, Cap::originalPair, Cap::cursorNormal, Cap::resetCursorStyle}) {
        bytes += plainText(record, cap);
    }
    if (high == HighBytes::MetaBit) {
        bytes += plainText(record, Cap::metaOff);  // Alt comes as Esc and the key again
    }
    if (hasCap(record, Cap::exitCaMode)) {
        bytes += plainText(record, Cap::exitCaMode);  // gives the user's screen back
    } else {
        // The prompt comes back below what the game drew.
        bytes += withParameters(capText(record, Cap::cursorAddress), rows - 1, 0);
    }
    return bytes;
}
