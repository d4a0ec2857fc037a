// SPDX-License-Identifier: GPL-3.0-or-later
// The key-by-key entry fields for names and money answers.
#pragma once

#include <cstddef>
#include <string>

#include "console/console.h"

// No person types this much into a field: beyond it a key sounds the bell and changes nothing,
// which keeps a paste's time and memory bounded.
inline constexpr std::size_t longestEntry = std::size_t{1} << 20;
// A value holding a code that acts when printed is redrawn by printing it whole, at a cost
// that grows with its length on every key, so it is held much shorter.
inline constexpr std::size_t longestActingEntry = 4096;

enum class EntryForm { Name, Amount };

struct EntryField {
    std::string value = " ";  // never empty while editing: a lone blank is the placeholder
    int row = 1;
    int column = 1;
    EntryForm form = EntryForm::Name;
};

// Returns the finished name: "Player <slot>" when left empty, cut to 10 characters.
std::string editName(Console& console, int row, int column, int slot);

// Returns the typed digits and points; never the lone placeholder.
std::string editAmount(Console& console, int row, int column);
