// The winning-amount question of the setup screen.
#pragma once

#include "console/console.h"
#include "game/game_state.h"

void askWinningAmount(GameState& state, Console& console);
