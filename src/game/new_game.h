// SPDX-License-Identifier: GPL-3.0-or-later
// The record of a game about to start, made from the options and names chosen for it.
#pragma once

#include <array>
#include <string>

#include "game/game_state.h"

using PlayerNames = std::array<std::string, playerSlots>;

// Every slot, used or not, at the starting money on square 1 with its own token, so nothing
// of an earlier game carries over; the names as given; player 1 to move.
GameState newGame(const GameOptions& options, const PlayerNames& names);

// The names the slots hold now, the unused ones among them.
PlayerNames namesOf(const GameState& state);
