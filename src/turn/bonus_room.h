// The bonus room: pays the turn's stake.
#pragma once

#include "console/console.h"
#include "core/game_state.h"

void visitBonusRoom(GameState& state, Console& console);
