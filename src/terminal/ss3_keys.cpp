// SPDX-License-Identifier: GPL-3.0-or-later
// Keys sent as `ESC O` sequences: arrows and F1 to F4 in application mode, the keypad.
#include <array>
#include <utility>

#include "terminal/key_decoder_parts.h"

namespace {

// The keypad in application mode sends `ESC O` and a letter for its character keys.
constexpr std::array<std::pair<char, char>, 18> keypadKeys{{
    {'M', keycode::enter},
    {'X', '='},
    {'j', '*'},
    {'k', '+'},
    {'l', ','},
    {'m', '-'},
    {'n', '.'},
    {'o', '/'},
    {'p', '0'},
    {'q', '1'},
    {'r', '2'},
    {'s', '3'},
    {'t', '4'},
    {'u', '5'},
    {'v', '6'},
    {'w', '7'},
    {'x', '8'},
    {'y', '9'},
}};

}  // namespace

DecodedInput decodeSs3(std::string_view input, MoreInput more) {
    constexpr std::size_t start = 2;
    std::size_t at = start;
    while (at < input.size() && isParameterByte(input[at])) {
        ++at;
    }
    if (at == input.size()) {
        return unfinished(input, more);
    }
    auto last = static_cast<unsigned char>(input[at]);
    if (!isFinalByte(last)) {
        return dropped(at);
    }
    std::size_t length = at + 1;
    auto numbers = parameters(input.substr(start, at - start));
    auto modifier = numbers ? letterModifier(*numbers) : std::nullopt;
    if (!modifier) {
        return dropped(length);
    }
    char letter = static_cast<char>(last);
    if (auto character = lookUp(keypadKeys, letter)) {
        return *modifier == noModifier ? keyOf(KeyPress(1, static_cast<char>(*character)), length)
                                       : dropped(length);
    }
    if (*modifier == noModifier && (letter == 'c' || letter == 'd')) {  // rxvt's Ctrl-arrows
        return keyOf(extendedKey(letter == 'c' ? scan::ctrlRight : scan::ctrlLeft), length);
    }
    auto scanCode = letterKey(letter);
    return extendedOrDropped(scanCode ? modifiedKey(*scanCode, *modifier) : std::nullopt, length);
}
