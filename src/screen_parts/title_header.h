// SPDX-License-Identifier: GPL-3.0-or-later
// The title header of the setup and name-entry screens, kept above the game screen.
#pragma once

#include "console/console.h"

// Clears the screen and draws the title, byline and date on rows 1 to 3.
void drawTitleHeader(Console& console);
