// SPDX-License-Identifier: GPL-3.0-or-later
// The rules and the keys as sections of the manual page, and their place in it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "program/rules_text.h"

// The line of the manual page's source that the rules replace.
inline constexpr std::string_view rulesMarker = ".\\\" The rules and the keys go here.";

// Text as roff prints it: backslashes and hyphens escaped, no line taken for a request.
std::string roffText(std::string_view text);

// HOW TO PLAY, one subsection for each part of the rules, then KEYS.
std::string rulesAsRoff(const GameRules& rules);

// The page with its marker line replaced by the sections; none when the marker is missing.
std::optional<std::string> manualWithRules(std::string_view page, std::string_view sections);
