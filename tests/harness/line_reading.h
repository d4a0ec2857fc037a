// SPDX-License-Identifier: GPL-3.0-or-later
// What a player reads off the line mode: the lines as the terminal leaves them, what they say
// joined however they wrapped, and the store problem in them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "harness/screen_reading.h"

namespace harness {

// The output as a terminal leaves it: a line ends at "\r\n", a backspace over a blank takes
// the character before it back, a bell shows nothing.
std::vector<std::string> linesOfOutput(std::string_view bytes);

// The lines' words joined by single blanks: what a listener hears, wherever the lines broke.
std::string heardText(const std::vector<std::string>& lines);

// The last store problem in the heard text, its answer worked out.
std::optional<ShownProblem> problemHeard(const std::string& heard);

}  // namespace harness
