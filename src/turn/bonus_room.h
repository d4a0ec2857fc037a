// SPDX-License-Identifier: GPL-3.0-or-later
// The bonus room: pays the turn's stake.
#pragma once

#include "console/console.h"
#include "game/game_state.h"

void visitBonusRoom(GameState& state, Console& console);
