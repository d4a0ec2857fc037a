// SPDX-License-Identifier: GPL-3.0-or-later
// Keys sent as `ESC [` sequences: arrows, the editing keys, function keys, with modifiers.
#include <array>
#include <utility>

#include "terminal/key_decoder_parts.h"

namespace {

// Keys named by the number of `ESC [ n ~` (xterm, vt220, linux, screen, rxvt).
constexpr std::array<std::pair<int, int>, 20> numberedKeys{{
    {1, scan::home},    {2, scan::insert},   {3, scan::del},     {4, scan::end},
    {5, scan::pageUp},  {6, scan::pageDown}, {7, scan::home},    {8, scan::end},
    {11, scan::f1},     {12, scan::f1 + 1},  {13, scan::f1 + 2}, {14, scan::f1 + 3},
    {15, scan::f1 + 4}, {17, scan::f1 + 5},  {18, scan::f1 + 6}, {19, scan::f1 + 7},
    {20, scan::f1 + 8}, {21, scan::f10},     {23, scan::f11},    {24, scan::f12},
}};

// rxvt marks modified keys by the last byte instead of a parameter.
std::optional<int> modifierOfLastByte(char last) {
    switch (last) {
        case '~':
            return noModifier;
        case '^':
            return ctrlModifier;
        case '$':
            return shiftModifier;
        case '@':
            return ctrlShiftModifier;
        default:
            return std::nullopt;
    }
}

// A finished `ESC [ parameters last` of `length` bytes.
DecodedInput interpretCsi(std::string_view parameterText, char last, std::size_t length) {
    auto numbers = parameters(parameterText);
    if (!numbers) {
        return dropped(length);  // private markers, sub-parameters: reports, not keys
    }
    if (auto lastModifier = modifierOfLastByte(last)) {
        if (numbers->empty() || numbers->size() > 2) {
            return dropped(length);
        }
        auto scanCode = lookUp(numberedKeys, (*numbers)[0]);
        int modifier = numbers->size() == 2 ? (*numbers)[1] : *lastModifier;
        if (numbers->size() == 2 && *lastModifier != noModifier) {
            return dropped(length);
        }
        return extendedOrDropped(scanCode ? modifiedKey(*scanCode, modifier) : std::nullopt,
                                 length);
    }
    auto scanCode = letterKey(last);
    auto modifier = letterModifier(*numbers);
    if (!scanCode || !modifier) {
        return dropped(length);
    }
    return extendedOrDropped(modifiedKey(*scanCode, *modifier), length);
}

}  // namespace

DecodedInput decodeCsi(std::string_view input, MoreInput more) {
    constexpr std::size_t start = 2;
    if (input.size() == start) {
        return unfinished(input, more);
    }
    auto first = static_cast<unsigned char>(input[start]);
    if (first == '[') {  // the linux console's F1 to F5: ESC [ [ A to ESC [ [ E
        if (input.size() == start + 1) {
            return unfinished(input, more);
        }
        auto letter = static_cast<unsigned char>(input[start + 1]);
        if (!isFinalByte(letter)) {
            return dropped(start + 1);
        }
        bool isFunctionKey = letter >= 'A' && letter <= 'E';
        return isFunctionKey ? keyOf(extendedKey(scan::f1 + (letter - 'A')), start + 2)
                             : dropped(start + 2);
    }
    if (first == 'M') {  // a mouse report: three bytes of data follow
        constexpr std::size_t mouseReport = start + 4;
        return input.size() >= mouseReport ? dropped(mouseReport) : unfinished(input, more);
    }
    std::size_t at = start;
    while (at < input.size() && isParameterByte(input[at])) {
        ++at;
    }
    std::string_view parameterText = input.substr(start, at - start);
    if (at < input.size() && input[at] == '$') {  // rxvt's shifted keys end in '$'
        return interpretCsi(parameterText, '$', at + 1);
    }
    bool intermediates = false;
    while (at < input.size() && isIntermediateByte(input[at])) {
        intermediates = true;
        ++at;
    }
    if (at == input.size()) {
        return unfinished(input, more);
    }
    auto last = static_cast<unsigned char>(input[at]);
    if (!isFinalByte(last)) {
        return dropped(at);  // broken off: the byte that broke it is read afresh
    }
    if (intermediates) {
        return dropped(at + 1);
    }
    return interpretCsi(parameterText, static_cast<char>(last), at + 1);
}
