// The normal way the program ends: Esc at a prompt that honours it.
#pragma once

#include "console/console.h"

// Colour 7 on 0, a cleared screen, then exitToSystem.
[[noreturn]] void exitOnEscape(Console& console);

// True when the key's first character is Esc.
inline bool isEscape(const KeyPress& key) {
    return !key.empty() && key[0] == 27;
}
