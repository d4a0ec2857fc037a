// SPDX-License-Identifier: GPL-3.0-or-later
// Key codes as the game sees them: one code page 437 character, or code 0 and a PC scan code.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/control_codes.h"

// Empty when no key waits; one character; or "\0" followed by the scan code.
using KeyPress = std::string;

// Tab, Enter and Ctrl-Enter type the codes that act when printed: they are named there once.
namespace keycode {
inline constexpr char ctrlC = 3;
inline constexpr char backspace = 8;
inline constexpr char tab = static_cast<char>(controlcode::tab);
inline constexpr char ctrlEnter = static_cast<char>(controlcode::lineFeed);
inline constexpr char enter = static_cast<char>(controlcode::carriageReturn);
inline constexpr char escape = 27;
}  // namespace keycode

// Scan codes of the keys that produce no character.
namespace scan {
inline constexpr int ctrlBreak = 0;
inline constexpr int f1 = 59;  // F1 to F10 are 59 to 68
inline constexpr int f10 = 68;
inline constexpr int f11 = 133;
inline constexpr int f12 = 134;
inline constexpr int home = 71;
inline constexpr int up = 72;
inline constexpr int pageUp = 73;
inline constexpr int left = 75;
inline constexpr int right = 77;
inline constexpr int end = 79;
inline constexpr int down = 80;
inline constexpr int pageDown = 81;
inline constexpr int insert = 82;
inline constexpr int del = 83;
inline constexpr int ctrlLeft = 115;
inline constexpr int ctrlRight = 116;
inline constexpr int ctrlEnd = 117;
// Alt with a letter or digit, by the rows of the keyboard: Alt-Q to Alt-P, Alt-A to Alt-L,
// Alt-Z to Alt-M, Alt-1 to Alt-0.
inline constexpr int altQ = 16;
inline constexpr int altP = 25;
inline constexpr int altA = 30;
inline constexpr int altL = 38;
inline constexpr int altZ = 44;
inline constexpr int altM = 50;
inline constexpr int alt1 = 120;
inline constexpr int alt0 = 129;
}  // namespace scan

inline KeyPress extendedKey(int scanCode) {
    return KeyPress{'\0', static_cast<char>(scanCode)};
}

inline bool isExtended(std::string_view key) {
    return key.size() == 2 && key[0] == '\0';
}

// The PC scan code of Alt with a letter or digit, by the key's place on the keyboard; Shift
// changes no scan code. Nothing for any other character.
inline std::optional<int> altScanCode(char32_t key) {
    struct Row {
        std::string_view keys;
        int firstScanCode;
    };
    constexpr std::array<Row, 4> rows{{
        {"qwertyuiop", scan::altQ},
        {"asdfghjkl", scan::altA},
        {"zxcvbnm", scan::altZ},
        {"1234567890", scan::alt1},
    }};
    if (key >= 'A' && key <= 'Z') {
        key = key - 'A' + 'a';
    }
    if (key >= 128) {
        return std::nullopt;
    }
    for (const Row& row : rows) {
        if (std::size_t at = row.keys.find(static_cast<char>(key)); at != std::string_view::npos) {
            return row.firstScanCode + static_cast<int>(at);
        }
    }
    return std::nullopt;
}
