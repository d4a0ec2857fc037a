// The key-by-key entry fields for names and money answers.
#pragma once

#include <string>

#include "console/console.h"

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
