// SPDX-License-Identifier: GPL-3.0-or-later
// A character typed in UTF-8, as its code page 437 code; none for anything not well formed.
#include <utility>

#include "console/cp437.h"
#include "terminal/key_decoder_parts.h"

namespace {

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

}  // namespace

DecodedInput decodeUtf8(std::string_view input, MoreInput more) {
    auto lead = static_cast<unsigned char>(input[0]);
    std::size_t length = utf8Length(lead);
    if (length == 0) {
        return dropped(1);
    }
    char32_t value = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (i == input.size()) {
            return unfinished(input, more);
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
