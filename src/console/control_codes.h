// SPDX-License-Identifier: GPL-3.0-or-later
// The codes that act when printed instead of showing their glyph, and what each does.
#pragma once

#include <array>
#include <optional>

namespace controlcode {
inline constexpr unsigned char bell = 7;
inline constexpr unsigned char tab = 9;
inline constexpr unsigned char lineFeed = 10;
inline constexpr unsigned char home = 11;
inline constexpr unsigned char clearScreen = 12;
inline constexpr unsigned char carriageReturn = 13;
inline constexpr unsigned char cursorRight = 28;
inline constexpr unsigned char cursorLeft = 29;
inline constexpr unsigned char cursorUp = 30;
inline constexpr unsigned char cursorDown = 31;
}  // namespace controlcode

// Tab stops stand every eight columns, for the printed Tab and the line editor's alike.
inline constexpr int tabWidth = 8;

enum class ControlAction {
    Bell,         // sounds; nothing is written
    Tab,          // blanks up to the next tab stop, at least one
    LineEnd,      // the next row, or the rows scroll
    Home,         // row 1, column 1
    Clear,        // as clearScreen
    CursorRight,  // to the next row from column 80, except on rows 24 and 25
    CursorLeft,   // to the row above from column 1, except on rows 1 and 25
    CursorUp,     // except on rows 1 and 25
    CursorDown,   // except on rows 24 and 25
};

struct ControlCode {
    unsigned char code;
    ControlAction action;
};

inline constexpr std::array<ControlCode, 10> controlCodes{{
    {controlcode::bell, ControlAction::Bell},
    {controlcode::tab, ControlAction::Tab},
    {controlcode::lineFeed, ControlAction::LineEnd},
    {controlcode::home, ControlAction::Home},
    {controlcode::clearScreen, ControlAction::Clear},
    {controlcode::carriageReturn, ControlAction::LineEnd},
    {controlcode::cursorRight, ControlAction::CursorRight},
    {controlcode::cursorLeft, ControlAction::CursorLeft},
    {controlcode::cursorUp, ControlAction::CursorUp},
    {controlcode::cursorDown, ControlAction::CursorDown},
}};

// What the code does when printed; nothing for a code shown as its glyph.
constexpr std::optional<ControlAction> controlActionOf(unsigned char code) {
    if (code >= 32) {
        return std::nullopt;
    }
    for (const ControlCode& entry : controlCodes) {
        if (entry.code == code) {
            return entry.action;
        }
    }
    return std::nullopt;
}
