// SPDX-License-Identifier: GPL-3.0-or-later
// Every key of a burst of terminal bytes, for the decoder's tests and its fuzz target.
#include "support/decode_keys.h"

std::vector<KeyPress> decodeKeys(std::string_view input, HighBytes high) {
    std::vector<KeyPress> keys;
    while (!input.empty()) {
        DecodedInput decoded = decodeKey(input, MoreInput::MayCome, high);
        if (decoded.status == DecodeStatus::Incomplete) {
            decoded = decodeKey(input, MoreInput::NoneForNow, high);
        }
        if (decoded.status == DecodeStatus::Key) {
            keys.push_back(decoded.key);
        }
        input.remove_prefix(decoded.length);
    }
    return keys;
}
