// SPDX-License-Identifier: GPL-3.0-or-later
// The draw rule: reseed from the clock, then draw; reseed and draw again while out of range.
#pragma once

#include "console/console.h"
#include "game/draw_range.h"

// floor(randomFraction * scale), with no reseed: for draws that share one, like the two dice.
int nextWhole(Console& console, int scale);

// floor(randomFraction * scale), after its own reseed.
int drawWhole(Console& console, int scale);

// As drawWhole, repeated (each time with its own reseed) until the value is in the range.
int drawInRange(Console& console, const DrawRange& range);
