// SPDX-License-Identifier: GPL-3.0-or-later
// The normal way the program ends: Esc at a prompt that honours it.
#pragma once

#include "console/console.h"

// A screen cleared in the plain colour, then exitToSystem.
[[noreturn]] void exitOnEscape(Console& console);

// True when the key's first character is Esc.
inline bool isEscape(const KeyPress& key) {
    return key.size() == 1 && key[0] == keycode::escape;
}
