// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the bytes a terminal sends into the game's key codes; no terminal library involved.
#pragma once

#include <cstddef>
#include <string_view>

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

// Whether more bytes may still come to finish a sequence begun. With none for now, a lone Esc
// is the Esc key, and the unfinished start of a sequence is dropped whole.
enum class MoreInput { MayCome, NoneForNow };

// Decodes the key at the front of `input`.
DecodedInput decodeKey(std::string_view input, MoreInput more, HighBytes high = HighBytes::Utf8);
