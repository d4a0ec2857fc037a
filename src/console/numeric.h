// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the number at the start of a text, as typed by a player.
#pragma once

#include <string_view>

double numericValue(std::string_view text);
