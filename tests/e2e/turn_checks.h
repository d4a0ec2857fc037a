// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of one played turn as the screen shows it: the dice, the move, the place and the money.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "e2e/e2e_checks.h"

namespace e2e {

// The dice in their windows and the token moved clockwise by their total, the others unmoved.
::testing::AssertionResult movedAsRolled(const TurnRecord& turn);

// The message box names the square the token reached: the player and the place, or the heading
// of the bonus room or the lottery.
::testing::AssertionResult announcedPlace(const GameBot& bot, const TurnRecord& turn);

// The money at the end of the turn (`end`) is what passing the bank and the square gave or took;
// nobody else's money changed.
::testing::AssertionResult paidAsExpected(const GameBot& bot, const TurnRecord& turn,
                                          const ScreenView& end);

// The prompt line shows the text in white from column 14, and nothing of an earlier, longer line
// is left up to the board's right side.
::testing::AssertionResult showsPromptLine(const ScreenView& screen, const std::string& text);

}  // namespace e2e
