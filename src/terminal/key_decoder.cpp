// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the bytes a terminal sends into the game's key codes.
#include "terminal/key_decoder.h"

#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "console/cp437.h"

namespace {

constexpr unsigned char esc = 0x1b;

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

// Keys named by the number of `ESC [ n ~` (xterm, vt220, linux, screen, rxvt).
constexpr std::array<std::pair<int, int>, 20> numberedKeys{{
    {1, scan::home},    {2, scan::insert},   {3, scan::del},     {4, scan::end},
    {5, scan::pageUp},  {6, scan::pageDown}, {7, scan::home},    {8, scan::end},
    {11, scan::f1},     {12, scan::f1 + 1},  {13, scan::f1 + 2}, {14, scan::f1 + 3},
    {15, scan::f1 + 4}, {17, scan::f1 + 5},  {18, scan::f1 + 6}, {19, scan::f1 + 7},
    {20, scan::f1 + 8}, {21, scan::f10},     {23, scan::f11},    {24, scan::f12},
}};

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

// The only modified keys the game has codes for.
constexpr std::array<std::pair<int, int>, 3> ctrlKeys{{
    {scan::left, scan::ctrlLeft},
    {scan::right, scan::ctrlRight},
    {scan::end, scan::ctrlEnd},
}};

// xterm modifier parameters: 1 + (1 shift, 2 alt, 4 ctrl, 8 meta).
constexpr int noModifier = 1;
constexpr int shiftModifier = 2;
constexpr int ctrlModifier = 5;
constexpr int ctrlShiftModifier = 6;

template <typename Table, typename Name>
std::optional<int> lookUp(const Table& table, Name name) {
    for (const auto& [key, value] : table) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

DecodedInput keyOf(KeyPress key, std::size_t length) {
    return {DecodeStatus::Key, length, std::move(key)};
}
DecodedInput dropped(std::size_t length) {
    return {DecodeStatus::Dropped, length, {}};
}
DecodedInput incomplete() {
    return {DecodeStatus::Incomplete, 0, {}};
}

// What an unfinished sequence becomes: more may come, or it is dropped whole.
DecodedInput unfinished(std::string_view input, bool final) {
    return final ? dropped(input.size()) : incomplete();
}

// A scan code with an xterm modifier, if the game has a code for that combination.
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

// The numbers of a parameter text such as "1;5"; nothing for anything but digits and ';'.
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

// The modifier of a letter key: none, "1", "m" (older xterm) or "1;m".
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

// rxvt marks modified keys by the final byte instead of a parameter.
std::optional<int> modifierOfFinal(char final) {
    switch (final) {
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

// A finished `ESC [ parameters final` of `length` bytes.
DecodedInput interpretCsi(std::string_view parameterText, char final, std::size_t length) {
    auto numbers = parameters(parameterText);
    if (!numbers) {
        return dropped(length);  // private markers, sub-parameters: reports, not keys
    }
    if (auto finalModifier = modifierOfFinal(final)) {
        if (numbers->empty() || numbers->size() > 2) {
            return dropped(length);
        }
        auto scanCode = lookUp(numberedKeys, (*numbers)[0]);
        int modifier = numbers->size() == 2 ? (*numbers)[1] : *finalModifier;
        if (numbers->size() == 2 && *finalModifier != noModifier) {
            return dropped(length);
        }
        return extendedOrDropped(scanCode ? modifiedKey(*scanCode, modifier) : std::nullopt,
                                 length);
    }
    auto scanCode = lookUp(letterKeys, final);
    auto modifier = letterModifier(*numbers);
    if (!scanCode || !modifier) {
        return dropped(length);
    }
    return extendedOrDropped(modifiedKey(*scanCode, *modifier), length);
}

bool isParameterByte(unsigned char b) {
    return b >= 0x30 && b <= 0x3f;
}
bool isIntermediateByte(unsigned char b) {
    return b >= 0x20 && b <= 0x2f;
}
bool isFinalByte(unsigned char b) {
    return b >= 0x40 && b <= 0x7e;
}

// `ESC [` and what follows.
DecodedInput decodeCsi(std::string_view input, bool final) {
    constexpr std::size_t start = 2;
    if (input.size() == start) {
        return unfinished(input, final);
    }
    auto first = static_cast<unsigned char>(input[start]);
    if (first == '[') {  // the linux console's F1 to F5: ESC [ [ A to ESC [ [ E
        if (input.size() == start + 1) {
            return unfinished(input, final);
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
        return input.size() >= mouseReport ? dropped(mouseReport) : unfinished(input, final);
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
        return unfinished(input, final);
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

// `ESC O` and what follows.
DecodedInput decodeSs3(std::string_view input, bool final) {
    constexpr std::size_t start = 2;
    std::size_t at = start;
    while (at < input.size() && isParameterByte(input[at])) {
        ++at;
    }
    if (at == input.size()) {
        return unfinished(input, final);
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
    auto scanCode = lookUp(letterKeys, letter);
    return extendedOrDropped(scanCode ? modifiedKey(*scanCode, *modifier) : std::nullopt, length);
}

// Length of a UTF-8 sequence from its lead byte, 0 for a byte that cannot lead one.
std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xc2 && lead <= 0xdf) {
        return 2;
    }
    if (lead >= 0xe0 && lead <= 0xef) {
        return 3;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        return 4;
    }
    return 0;
}

// The range of the second byte, which rules out overlong forms, surrogates and values
// beyond U+10FFFF.
std::pair<unsigned char, unsigned char> secondByteRange(unsigned char lead) {
    switch (lead) {
        case 0xe0:
            return {0xa0, 0xbf};
        case 0xed:
            return {0x80, 0x9f};
        case 0xf0:
            return {0x90, 0xbf};
        case 0xf4:
            return {0x80, 0x8f};
        default:
            return {0x80, 0xbf};
    }
}

bool isContinuationByte(unsigned char b) {
    return b >= 0x80 && b <= 0xbf;
}

// A byte with the meta bit: Alt with the key of its low seven bits.
DecodedInput metaKey(unsigned char byte) {
    return extendedOrDropped(altScanCode(byte & 0x7f), 1);
}

DecodedInput decodeUtf8(std::string_view input, bool final) {
    auto lead = static_cast<unsigned char>(input[0]);
    std::size_t length = utf8Length(lead);
    if (length == 0) {
        return dropped(1);
    }
    char32_t value = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (i == input.size()) {
            return unfinished(input, final);
        }
        auto next = static_cast<unsigned char>(input[i]);
        if (i == 1 && !isContinuationByte(next)) {
            return dropped(1);  // the byte that broke it off is read afresh
        }
        auto [low, high] =
            i == 1 ? secondByteRange(lead) : std::pair<unsigned char, unsigned char>{0x80, 0xbf};
        if (next < low || next > high) {
            return dropped(i);
        }
        value = (value << 6) | (next & 0x3f);
    }
    int code = unicodeToCp437(value);
    return code < 0 ? dropped(length) : keyOf(KeyPress(1, static_cast<char>(code)), length);
}

// Reports that terminals send as strings: OSC, DCS, SOS, PM and APC.
bool startsString(unsigned char b) {
    return b == ']' || b == 'P' || b == 'X' || b == '^' || b == '_';
}

bool startsSequence(unsigned char b) {
    return b == '[' || b == 'O' || startsString(b);
}

// A string sequence runs to BEL or ESC \; CAN and SUB cancel it, and any other ESC breaks it
// off and starts something new.
DecodedInput decodeString(std::string_view input, bool final) {
    constexpr char bel = 0x07;
    constexpr char can = 0x18;
    constexpr char sub = 0x1a;
    for (std::size_t at = 2; at < input.size(); ++at) {
        char b = input[at];
        if (b == bel || b == can || b == sub) {
            return dropped(at + 1);
        }
        if (static_cast<unsigned char>(b) == esc) {
            if (at + 1 == input.size()) {
                return unfinished(input, final);
            }
            return input[at + 1] == '\\' ? dropped(at + 2) : dropped(at);
        }
    }
    return unfinished(input, final);
}

DecodedInput escapeKey() {
    return keyOf(KeyPress(1, keycode::escape), 1);
}

bool isControlCode(unsigned char b) {
    return b < 0x20 || b == 0x7f;
}

DecodedInput decodeEscape(std::string_view input, bool final, HighBytes high) {
    if (input.size() == 1) {
        return final ? escapeKey() : incomplete();
    }
    auto next = static_cast<unsigned char>(input[1]);
    // Alt with O, P or X begins a sequence too: it is that Alt key only when nothing follows.
    if (auto alt = altScanCode(next);
        alt && input.size() == 2 && (final || !startsSequence(next))) {
        return keyOf(extendedKey(*alt), 2);
    }
    if (next == '[') {
        return decodeCsi(input, final);
    }
    if (next == 'O') {
        return decodeSs3(input, final);
    }
    if (startsString(next)) {
        return decodeString(input, final);
    }
    if (next == esc) {
        // rxvt sends Alt with a key of a sequence as Esc and that sequence: dropped whole.
        if (input.size() == 2 && !final) {
            return incomplete();
        }
        if (input.size() > 2 && (input[2] == '[' || input[2] == 'O')) {
            DecodedInput inner = decodeEscape(input.substr(1), final, high);
            if (inner.status == DecodeStatus::Incomplete) {
                return inner;
            }
            if (inner.length > 2) {
                return dropped(1 + inner.length);
            }
        }
        // Esc pressed twice, or keys that waited behind one another: Esc, then the next.
        return escapeKey();
    }
    if (isControlCode(next)) {
        return escapeKey();
    }
    if (next >= 0x80) {  // Alt with a typed character
        DecodedInput inner =
            high == HighBytes::MetaBit ? dropped(1) : decodeUtf8(input.substr(1), final);
        return inner.status == DecodeStatus::Incomplete ? inner : dropped(1 + inner.length);
    }
    if (auto alt = altScanCode(next)) {
        return keyOf(extendedKey(*alt), 2);
    }
    return dropped(2);  // Alt with a key the game has no code for
}

}  // namespace

DecodedInput decodeKey(std::string_view input, bool final, HighBytes high) {
    if (input.empty()) {
        return incomplete();
    }
    auto first = static_cast<unsigned char>(input[0]);
    if (first == esc) {
        return decodeEscape(input, final, high);
    }
    if (first == 0x7f) {  // most terminals send DEL for Backspace
        return keyOf(KeyPress(1, keycode::backspace), 1);
    }
    if (first == 0) {  // Ctrl-Space: the game has no such key, and 0 starts extended codes
        return dropped(1);
    }
    if (first < 0x80) {
        return keyOf(KeyPress(1, static_cast<char>(first)), 1);
    }
    return high == HighBytes::MetaBit ? metaKey(first) : decodeUtf8(input, final);
}

std::vector<KeyPress> decodeKeys(std::string_view input, HighBytes high) {
    std::vector<KeyPress> keys;
    while (!input.empty()) {
        DecodedInput decoded = decodeKey(input, false, high);
        if (decoded.status == DecodeStatus::Incomplete) {
            decoded = decodeKey(input, true, high);
        }
        if (decoded.status == DecodeStatus::Key) {
            keys.push_back(decoded.key);
        }
        input.remove_prefix(decoded.length);
    }
    return keys;
}

int escapeDelayMilliseconds(const char* escDelay) {
    constexpr int standardDelay = 25;
    if (escDelay == nullptr) {
        return standardDelay;
    }
    int value = 0;
    const char* end = escDelay + std::strlen(escDelay);
    auto [stop, error] = std::from_chars(escDelay, end, value);
    if (error != std::errc{} || stop != end || stop == escDelay || value < 0) {
        return standardDelay;
    }
    return value;
}
