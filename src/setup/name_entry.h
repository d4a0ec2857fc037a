// The name-entry screen: each player types a name.
#pragma once

#include "console/console.h"
#include "core/game_state.h"

void runNameEntry(GameState& state, Console& console);
