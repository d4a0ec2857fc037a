// SPDX-License-Identifier: GPL-3.0-or-later
// The name-entry screen: each player types a name.
#pragma once

#include "console/console.h"
#include "game/game_state.h"

void runNameEntry(GameState& state, Console& console);
