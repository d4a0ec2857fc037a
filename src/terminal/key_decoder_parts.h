// SPDX-License-Identifier: GPL-3.0-or-later
// What the key decoder's files share: the results they give, the xterm modifiers, the lookups.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "terminal/key_decoder.h"

inline constexpr unsigned char escapeByte = 0x1b;

inline DecodedInput keyOf(KeyPress key, std::size_t length) {
    return {DecodeStatus::Key, length, std::move(key)};
}
inline DecodedInput dropped(std::size_t length) {
    return {DecodeStatus::Dropped, length, {}};
}
inline DecodedInput incomplete() {
    return {DecodeStatus::Incomplete, 0, {}};
}
// What an unfinished sequence becomes: more may come, or it is dropped whole.
inline DecodedInput unfinished(std::string_view input, MoreInput more) {
    return more == MoreInput::NoneForNow ? dropped(input.size()) : incomplete();
}

template <typename Table, typename Name>
std::optional<int> lookUp(const Table& table, Name name) {
    for (const auto& [key, value] : table) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

// xterm modifier parameters: 1 + (1 shift, 2 alt, 4 ctrl, 8 meta).
inline constexpr int noModifier = 1;
inline constexpr int shiftModifier = 2;
inline constexpr int ctrlModifier = 5;
inline constexpr int ctrlShiftModifier = 6;

inline bool isParameterByte(unsigned char b) {
    return b >= 0x30 && b <= 0x3f;
}
inline bool isIntermediateByte(unsigned char b) {
    return b >= 0x20 && b <= 0x2f;
}
inline bool isFinalByte(unsigned char b) {
    return b >= 0x40 && b <= 0x7e;
}

// key_modifiers.cpp: the keys named by a final letter, and modifiers read from parameters.
// The scan code of the key that `ESC [` or `ESC O` and this letter name.
std::optional<int> letterKey(char letter);
// A scan code with an xterm modifier, if the game has a code for that combination.
std::optional<int> modifiedKey(int scanCode, int modifier);
DecodedInput extendedOrDropped(std::optional<int> scanCode, std::size_t length);
// The numbers of a parameter text such as "1;5"; nothing for anything but digits and ';'.
std::optional<std::vector<int>> parameters(std::string_view text);
// The modifier of a letter key: none, "1", "m" (older xterm) or "1;m".
std::optional<int> letterModifier(const std::vector<int>& numbers);

// csi_keys.cpp: `ESC [` and what follows.
DecodedInput decodeCsi(std::string_view input, MoreInput more);
// ss3_keys.cpp: `ESC O` and what follows.
DecodedInput decodeSs3(std::string_view input, MoreInput more);
// string_reports.cpp: OSC, DCS, SOS, PM and APC, which terminals send as reports.
bool startsString(unsigned char b);
DecodedInput decodeString(std::string_view input, MoreInput more);
// utf8_keys.cpp: a typed character in UTF-8, as its code page 437 code.
DecodedInput decodeUtf8(std::string_view input, MoreInput more);
// meta_keys.cpp: a byte with the meta bit, in an 8-bit locale: Alt with its low seven bits.
DecodedInput metaKey(unsigned char byte);
