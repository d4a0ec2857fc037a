// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the key decoder: any bytes from a terminal give only keys the game knows, and the
// same keys however the bytes are split into reads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "support/decode_keys.h"
#include "support/watched_game.h"
#include "terminal/key_decoder.h"

namespace {

// One character other than code 0, or code 0 and a scan code the game knows.
bool isGameKey(const KeyPress& key) {
    return (key.size() == 1 && key[0] != '\0') || isKnownExtendedKey(key);
}

// Every step takes bytes, and only an unfinished sequence waits for more.
DecodedInput checkedDecode(std::string_view input, MoreInput more, HighBytes high) {
    const DecodedInput decoded = decodeKey(input, more, high);
    switch (decoded.status) {
        case DecodeStatus::Key:
            require(isGameKey(decoded.key), "a key the game does not know");
            require(decoded.length >= 1 && decoded.length <= input.size(), "a key of no bytes");
            break;
        case DecodeStatus::Dropped:
            require(decoded.key.empty(), "a dropped key with a code");
            require(decoded.length >= 1 && decoded.length <= input.size(), "nothing dropped");
            break;
        case DecodeStatus::Incomplete:
            require(more == MoreInput::MayCome, "an unfinished sequence after the last byte");
            require(decoded.length == 0, "bytes taken by an unfinished sequence");
            break;
    }
    return decoded;
}

// The keys of a stream that arrives in two reads, the second before the Esc delay runs out.
std::vector<KeyPress> keysInTwoReads(std::string_view input, std::size_t split, HighBytes high) {
    std::vector<KeyPress> keys;
    std::string pending(input.substr(0, split));
    std::string_view rest = input.substr(split);
    for (;;) {
        DecodedInput decoded = checkedDecode(pending, MoreInput::MayCome, high);
        if (decoded.status == DecodeStatus::Incomplete || pending.empty()) {
            if (!rest.empty()) {
                pending += rest;
                rest = {};
                continue;
            }
            if (pending.empty()) {
                return keys;
            }
            decoded = checkedDecode(pending, MoreInput::NoneForNow, high);
        }
        if (decoded.status == DecodeStatus::Key) {
            keys.push_back(decoded.key);
        }
        pending.erase(0, decoded.length);
    }
}

bool isPlainByte(unsigned char b) {
    return b != 0 && b != 0x1b && b < 0x80;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks where the input splits, and the locale's kind by its low bit.
    const std::size_t split = (data[0] >> 1) % size;
    const HighBytes high = (data[0] & 1) != 0 ? HighBytes::MetaBit : HighBytes::Utf8;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::vector<KeyPress> keys = decodeKeys(input, high);
    for (const KeyPress& key : keys) {
        require(isGameKey(key), "decodeKeys gave a key the game does not know");
    }
    require(keysInTwoReads(input, split, high) == keys, "the split into reads changed the keys");

    // Plain ASCII is its own keys, DEL being Backspace.
    bool plain = true;
    for (unsigned char b : input) {
        plain = plain && isPlainByte(b);
    }
    if (plain) {
        require(keys.size() == input.size(), "plain bytes lost or merged");
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const char expected = input[i] == 0x7f ? keycode::backspace : input[i];
            require(keys[i] == KeyPress(1, expected), "a plain byte changed");
        }
    }
    return 0;
}
