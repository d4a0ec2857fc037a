// SPDX-License-Identifier: GPL-3.0-or-later
// The setup screen: the player count, the winning amount and the problem kinds.
#pragma once

#include "console/console.h"
#include "game/game_state.h"

// Runs the whole setup screen and returns the options chosen on it.
GameOptions askOptions(Console& console);
