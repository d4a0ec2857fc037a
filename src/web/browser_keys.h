// SPDX-License-Identifier: GPL-3.0-or-later
// The game's key for a browser keyboard event, worked out from the event's fields alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"

// What a keydown event says, as the page hands it over.
struct BrowserKey {
    std::string name;        // the event's `key` when it is not one character: "Enter", "F1"
    char32_t character = 0;  // the character typed, when `key` is one
    std::string code;        // the key's place: "KeyQ", "Digit1"
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool meta = false;
};

// The key as the terminal build would give it, or "" for a key the game has no use for,
// which the page then leaves to the browser.
KeyPress gameKey(const BrowserKey& key);

// The names of the keys without a character that the game takes, for the page's tables.
std::vector<std::string_view> namedKeyNames();
