// SPDX-License-Identifier: GPL-3.0-or-later
// The normal way the program ends.
#include "screen_parts/exit_on_escape.h"

#include "screen_parts/colours.h"

void exitOnEscape(Console& console) {
    setColour(console, colour::plain);
    console.clearScreen();
    console.exitToSystem();
}
