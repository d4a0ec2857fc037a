// SPDX-License-Identifier: GPL-3.0-or-later
// The screen model as a terminal should show it, to compare with what the backend drew.
#pragma once

#include "console/screen.h"
#include "harness/vt_screen.h"

// Glyphs in Unicode, colours in terminal numbers (the bright ones as 8 to 15), blinking kept.
VtScreen terminalView(const Screen& model);

// The changed-cell bound between two frames of the model.
ScreenChange changeBetween(const Screen& before, const Screen& after);
