// SPDX-License-Identifier: GPL-3.0-or-later
// The reports terminals send as strings (OSC, DCS, SOS, PM, APC): read to their end, no key.
#include "terminal/key_decoder_parts.h"

bool startsString(unsigned char b) {
    return b == ']' || b == 'P' || b == 'X' || b == '^' || b == '_';
}

// A string sequence runs to BEL or ESC \; CAN and SUB cancel it, and any other ESC breaks it
// off and starts something new.
DecodedInput decodeString(std::string_view input, MoreInput more) {
    constexpr char bel = 0x07;
    constexpr char can = 0x18;
    constexpr char sub = 0x1a;
    for (std::size_t at = 2; at < input.size(); ++at) {
        char b = input[at];
        if (b == bel || b == can || b == sub) {
            return dropped(at + 1);
        }
        if (static_cast<unsigned char>(b) == escapeByte) {
            if (at + 1 == input.size()) {
                return unfinished(input, more);
            }
            return input[at + 1] == '\\' ? dropped(at + 2) : dropped(at);
        }
    }
    return unfinished(input, more);
}
