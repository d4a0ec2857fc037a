// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the bytes a terminal sends into the game's key codes: the first byte says how.
#include "terminal/key_decoder.h"

#include "terminal/key_decoder_parts.h"

namespace {

bool startsSequence(unsigned char b) {
    return b == '[' || b == 'O' || startsString(b);
}

DecodedInput escapeKey() {
    return keyOf(KeyPress(1, keycode::escape), 1);
}

bool isControlCode(unsigned char b) {
    return b < 0x20 || b == 0x7f;
}

DecodedInput decodeEscape(std::string_view input, MoreInput more, HighBytes high) {
    const bool noneForNow = more == MoreInput::NoneForNow;
    if (input.size() == 1) {
        return noneForNow ? escapeKey() : incomplete();
    }
    auto next = static_cast<unsigned char>(input[1]);
    // Alt with O, P or X begins a sequence too: it is that Alt key only when nothing follows.
    if (auto alt = altScanCode(next);
        alt && input.size() == 2 && (noneForNow || !startsSequence(next))) {
        return keyOf(extendedKey(*alt), 2);
    }
    if (next == '[') {
        return decodeCsi(input, more);
    }
    if (next == 'O') {
        return decodeSs3(input, more);
    }
    if (startsString(next)) {
        return decodeString(input, more);
    }
    if (next == escapeByte) {
        // rxvt sends Alt with a key of a sequence as Esc and that sequence: dropped whole.
        if (input.size() == 2 && !noneForNow) {
            return incomplete();
        }
        if (input.size() > 2 && (input[2] == '[' || input[2] == 'O')) {
            DecodedInput inner = decodeEscape(input.substr(1), more, high);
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
            high == HighBytes::MetaBit ? dropped(1) : decodeUtf8(input.substr(1), more);
        return inner.status == DecodeStatus::Incomplete ? inner : dropped(1 + inner.length);
    }
    if (auto alt = altScanCode(next)) {
        return keyOf(extendedKey(*alt), 2);
    }
    return dropped(2);  // Alt with a key the game has no code for
}

}  // namespace

DecodedInput decodeKey(std::string_view input, MoreInput more, HighBytes high) {
    if (input.empty()) {
        return incomplete();
    }
    auto first = static_cast<unsigned char>(input[0]);
    if (first == escapeByte) {
        return decodeEscape(input, more, high);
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
    return high == HighBytes::MetaBit ? metaKey(first) : decodeUtf8(input, more);
}
