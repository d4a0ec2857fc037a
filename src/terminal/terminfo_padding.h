// SPDX-License-Identifier: GPL-3.0-or-later
// Terminfo text without its delays ("$<5>"): terminals today need no padding, and the old
// types' delays would only add bytes.
#pragma once

#include <string>
#include <string_view>

// Appends `text` to `bytes` with every well-formed delay left out.
void appendWithoutPadding(std::string& bytes, std::string_view text);
