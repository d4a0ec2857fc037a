// SPDX-License-Identifier: GPL-3.0-or-later
// Every key of a burst of terminal bytes, for the decoder's tests and its fuzz target.
#pragma once

#include <string_view>
#include <vector>

#include "terminal/key_decoder.h"

// As if the bytes came in one read and nothing more came after them.
std::vector<KeyPress> decodeKeys(std::string_view input, HighBytes high = HighBytes::Utf8);
