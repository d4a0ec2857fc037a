// SPDX-License-Identifier: GPL-3.0-or-later
// The screen model as the harness's view of a screen, so that the player bot's reading of the
// screen works on the model too.
#pragma once

#include "console/screen.h"
#include "harness/screen_view.h"

harness::ScreenView harnessView(const Screen& screen, const CursorView& cursor);
