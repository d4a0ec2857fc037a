// SPDX-License-Identifier: GPL-3.0-or-later
// Every frame a scripted game presents, from the real game code on a fixed clock.
#pragma once

#include <vector>

#include "console/screen.h"

// The same frames on every run: the dice follow the clock, and the clock here is fixed.
std::vector<Screen> recordGame(int frameLimit);
