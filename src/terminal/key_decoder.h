// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the bytes a terminal sends into the game's key codes; no terminal library involved.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "console/keys.h"

enum class DecodeStatus {
    Key,         // `key` holds a key of the game
    Dropped,     // the bytes mean nothing to the game and are skipped
    Incomplete,  // the bytes so far may begin a longer sequence: wait for more
};

struct DecodedInput {
    DecodeStatus status = DecodeStatus::Incomplete;
    std::size_t length = 0;  // bytes taken from the front of the input
    KeyPress key;
};

// What a byte above 127 is. UTF-8 has no meta bit: there a byte that cannot be UTF-8 is no
// key. Only in an 8-bit locale does the meta bit mean Alt, as xterm's meta mode sends it.
enum class HighBytes { Utf8, MetaBit };

// Decodes the key at the front of `input`. With `final` set, no more bytes are coming for
// now: a lone Esc is then the Esc key, and the unfinished start of a sequence is dropped whole.
DecodedInput decodeKey(std::string_view input, bool final, HighBytes high = HighBytes::Utf8);

// Every key of a burst of input that ends where the text ends.
std::vector<KeyPress> decodeKeys(std::string_view input, HighBytes high = HighBytes::Utf8);

// Milliseconds a lone Esc waits for the rest of a sequence: ESCDELAY if it holds a
// non-negative whole number, else 25. Null when the variable is not set.
int escapeDelayMilliseconds(const char* escDelay);
