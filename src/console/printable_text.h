// SPDX-License-Identifier: GPL-3.0-or-later
// Outside text (arguments, environment) made safe to show: printable ASCII only.
#pragma once

#include <string>
#include <string_view>

// Every byte outside printable ASCII becomes '?', so no control code reaches the terminal.
std::string printableText(std::string_view text);
