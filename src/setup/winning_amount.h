// SPDX-License-Identifier: GPL-3.0-or-later
// The winning-amount question of the setup screen.
#pragma once

#include "console/console.h"
#include "game/game_state.h"

// The amount typed, or the default on N.
float askWinningAmount(Console& console);
