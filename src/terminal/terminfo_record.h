// SPDX-License-Identifier: GPL-3.0-or-later
// The terminfo capabilities the terminal uses, each named once, and the record they are read into.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Every capability the terminal reads. The names avoid term.h's macros (lines, columns, bell).
enum class Cap : std::size_t {
    clearScreen,
    cursorAddress,
    columnAddress,
    parmRightCursor,
    parmLeftCursor,
    cursorLeft,
    parmDownCursor,
    cursorDown,
    carriageReturn,
    setAnsiForeground,
    setAnsiBackground,
    setCgaForeground,
    setCgaBackground,
    exitAttributeMode,
    enterBoldMode,
    enterBlinkMode,
    enterAltCharset,
    exitAltCharset,
    altCharsetMap,
    enableAltCharset,
    cursorInvisible,
    cursorNormal,
    cursorVeryVisible,
    ringBell,
    flashScreen,
    setCursorStyle,
    resetCursorStyle,
    eraseChars,
    clearToLineEnd,
    enterCaMode,
    exitCaMode,
    metaOn,
    metaOff,
    originalPair,
    backColourErase,
    autoMargins,
    eatNewlineGlitch,
    maxColours,
    noColourVideo,
    rowCount,
    columnCount,
    count
};

inline constexpr std::size_t capCount = static_cast<std::size_t>(Cap::count);

enum class CapKind { Text, Flag, Number };

struct CapName {
    Cap cap;
    CapKind kind;
    const char* name;  // terminfo's own name, as setupterm's tigetstr, tigetflag, tigetnum take it
};

inline constexpr std::array<CapName, capCount> capNames{{
    {Cap::clearScreen, CapKind::Text, "clear"},
    {Cap::cursorAddress, CapKind::Text, "cup"},
    {Cap::columnAddress, CapKind::Text, "hpa"},
    {Cap::parmRightCursor, CapKind::Text, "cuf"},
    {Cap::parmLeftCursor, CapKind::Text, "cub"},
    {Cap::cursorLeft, CapKind::Text, "cub1"},
    {Cap::parmDownCursor, CapKind::Text, "cud"},
    {Cap::cursorDown, CapKind::Text, "cud1"},
    {Cap::carriageReturn, CapKind::Text, "cr"},
    {Cap::setAnsiForeground, CapKind::Text, "setaf"},
    {Cap::setAnsiBackground, CapKind::Text, "setab"},
    {Cap::setCgaForeground, CapKind::Text, "setf"},
    {Cap::setCgaBackground, CapKind::Text, "setb"},
    {Cap::exitAttributeMode, CapKind::Text, "sgr0"},
    {Cap::enterBoldMode, CapKind::Text, "bold"},
    {Cap::enterBlinkMode, CapKind::Text, "blink"},
    {Cap::enterAltCharset, CapKind::Text, "smacs"},
    {Cap::exitAltCharset, CapKind::Text, "rmacs"},
    {Cap::altCharsetMap, CapKind::Text, "acsc"},
    {Cap::enableAltCharset, CapKind::Text, "enacs"},
    {Cap::cursorInvisible, CapKind::Text, "civis"},
    {Cap::cursorNormal, CapKind::Text, "cnorm"},
    {Cap::cursorVeryVisible, CapKind::Text, "cvvis"},
    {Cap::ringBell, CapKind::Text, "bel"},
    {Cap::flashScreen, CapKind::Text, "flash"},
    {Cap::setCursorStyle, CapKind::Text, "Ss"},
    {Cap::resetCursorStyle, CapKind::Text, "Se"},
    {Cap::eraseChars, CapKind::Text, "ech"},
    {Cap::clearToLineEnd, CapKind::Text, "el"},
    {Cap::enterCaMode, CapKind::Text, "smcup"},
    {Cap::exitCaMode, CapKind::Text, "rmcup"},
    {Cap::metaOn, CapKind::Text, "smm"},
    {Cap::metaOff, CapKind::Text, "rmm"},
    {Cap::originalPair, CapKind::Text, "op"},
    {Cap::backColourErase, CapKind::Flag, "bce"},
    {Cap::autoMargins, CapKind::Flag, "am"},
    {Cap::eatNewlineGlitch, CapKind::Flag, "xenl"},
    {Cap::maxColours, CapKind::Number, "colors"},
    {Cap::noColourVideo, CapKind::Number, "ncv"},
    {Cap::rowCount, CapKind::Number, "lines"},
    {Cap::columnCount, CapKind::Number, "cols"},
}};

// The table is in the enum's order, so a capability is found by its index.
inline constexpr bool capNamesInOrder() {
    for (std::size_t i = 0; i < capCount; ++i) {
        if (static_cast<std::size_t>(capNames[i].cap) != i) {
            return false;
        }
    }
    return true;
}
static_assert(capNamesInOrder());

// One capability's value: the text of a string (padding and parameters as terminfo has them),
// or the value of a flag (0 or 1) or number (-1 when the type has none).
struct CapValue {
    std::string text;
    int number = -1;
};

// What the terminal type declares, read once at start; nothing else asks terminfo.
struct TerminfoRecord {
    std::array<CapValue, capCount> values{};
};

// The raw text of a string capability; empty when the terminal type has none.
const std::string& capText(const TerminfoRecord& record, Cap cap);
bool hasCap(const TerminfoRecord& record, Cap cap);
bool capFlag(const TerminfoRecord& record, Cap cap);
int capNumber(const TerminfoRecord& record, Cap cap);
// The text of a capability without parameters, its padding left out, ready to be written.
std::string plainText(const TerminfoRecord& record, Cap cap);

// Sets a value: for the reading at start, and for records built by hand.
void setCap(TerminfoRecord& record, Cap cap, std::string_view text);
void setCap(TerminfoRecord& record, Cap cap, int number);
