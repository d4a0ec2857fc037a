// SPDX-License-Identifier: GPL-3.0-or-later
// The title header of the setup and name-entry screens, kept above the game screen.
#include "screen_parts/title_header.h"

#include "screen_parts/colours.h"
#include "screen_parts/layout.h"

void drawTitleHeader(Console& console) {
    setColour(console, colour::title);
    console.clearScreen();
    moveTo(console, layout::titleHeader::title);
    console.printLine("Pocketchanger");
    setColour(console, colour::date);
    moveTo(console, layout::titleHeader::date);
    console.printLine(console.dateText());
    setColour(console, colour::byline);
    moveTo(console, layout::titleHeader::byline);
    console.printLine("by Quorvin Ashtrell");
}
