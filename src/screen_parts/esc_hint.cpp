// SPDX-License-Identifier: GPL-3.0-or-later
// The Esc hint at the foot of the setup, name-entry and game screens.
#include "screen_parts/esc_hint.h"

#include "screen_parts/colours.h"
#include "screen_parts/layout.h"

void drawEscHint(Console& console, int row) {
    console.moveCursor(row, layout::firstColumn);
    setColour(console, colour::warning);
    console.printText("ESC - Exit to DOS                           ");
}
