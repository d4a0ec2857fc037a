// Checks of the screen and of the way out shared by the end-to-end tests; the playing and the
// reading are the harness's.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "e2e/e2e_checks.h"
#include "harness/game_bot.h"
#include "harness/screen_reading.h"
#include "harness/tmux_driver.h"

namespace e2e {

// The text at (row, column), every cell in the CGA colour on black, blinking or not.
::testing::AssertionResult showsText(const ScreenView& screen, int row, int column,
                                     const std::string& text, int cgaColour, bool blink = false);
// `length` blanks from (row, column), whatever their colours.
::testing::AssertionResult showsBlanks(const ScreenView& screen, int row, int column, int length);

// The first failed check of a list, or success.
::testing::AssertionResult firstFailure(std::initializer_list<::testing::AssertionResult> results);

// The program ended with status 0, the terminal back in its normal modes and the shell's own
// screen back in place.
::testing::AssertionResult endedCleanly(TmuxSession& session);

}  // namespace e2e
