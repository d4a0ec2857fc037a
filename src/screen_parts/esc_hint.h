// SPDX-License-Identifier: GPL-3.0-or-later
// The Esc hint at the foot of the setup, name-entry and game screens.
#pragma once

#include "console/console.h"

// "ESC - Exit to DOS" and its trailing blanks at the given row, column 1.
void drawEscHint(Console& console, int row);
