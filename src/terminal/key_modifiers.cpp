// SPDX-License-Identifier: GPL-3.0-or-later
// The keys named by a final letter, and the xterm modifiers read from a sequence's parameters.
#include <array>
#include <charconv>
#include <utility>

#include "terminal/key_decoder_parts.h"

namespace {

// Keys named by the final letter of `ESC [` or `ESC O`.
constexpr std::array<std::pair<char, int>, 10> letterKeys{{
    {'A', scan::up},
    {'B', scan::down},
    {'C', scan::right},
    {'D', scan::left},
    {'H', scan::home},
    {'F', scan::end},
    {'P', scan::f1},
    {'Q', scan::f1 + 1},
    {'R', scan::f1 + 2},
    {'S', scan::f1 + 3},
}};

// The only modified keys the game has codes for.
constexpr std::array<std::pair<int, int>, 3> ctrlKeys{{
    {scan::left, scan::ctrlLeft},
    {scan::right, scan::ctrlRight},
    {scan::end, scan::ctrlEnd},
}};

}  // namespace

std::optional<int> letterKey(char letter) {
    return lookUp(letterKeys, letter);
}

std::optional<int> modifiedKey(int scanCode, int modifier) {
    if (modifier == noModifier) {
        return scanCode;
    }
    if (modifier == ctrlModifier) {
        return lookUp(ctrlKeys, scanCode);
    }
    return std::nullopt;
}

DecodedInput extendedOrDropped(std::optional<int> scanCode, std::size_t length) {
    return scanCode ? keyOf(extendedKey(*scanCode), length) : dropped(length);
}

std::optional<std::vector<int>> parameters(std::string_view text) {
    std::vector<int> numbers;
    if (text.empty()) {
        return numbers;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t stop = text.find(';', start);
        std::string_view part = text.substr(start, stop - start);
        int value = 0;
        if (!part.empty()) {
            auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
            if (error != std::errc{} || end != part.data() + part.size()) {
                return std::nullopt;
            }
        }
        numbers.push_back(part.empty() ? noModifier : value);
        if (stop == std::string_view::npos) {
            return numbers;
        }
        start = stop + 1;
    }
}

std::optional<int> letterModifier(const std::vector<int>& numbers) {
    if (numbers.empty()) {
        return noModifier;
    }
    if (numbers.size() == 1) {
        return numbers[0];
    }
    if (numbers.size() == 2 && numbers[0] == 1) {
        return numbers[1];
    }
    return std::nullopt;
}
