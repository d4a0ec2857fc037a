// SPDX-License-Identifier: GPL-3.0-or-later
// The Esc hint: 44 characters in red from column 1, with no line end.
#include "screen_parts/esc_hint.h"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_run.h"
#include "support/screen_text.h"

namespace {

const std::string escHint = "ESC - Exit to DOS" + std::string(27, ' ');

TEST(EscHint, Prints44CharactersInRedWithoutALineEnd) {
    ScreenRun run;
    drawEscHint(run.console, 25);
    EXPECT_EQ(textAt(run.screen(), 25, 1, 45), escHint + " ");
    EXPECT_TRUE(runHasColour(run.screen(), 25, 1, 44, 4));
    EXPECT_TRUE(runHasColour(run.screen(), 25, 45, 36, 7));
    EXPECT_EQ(run.console.cursorRow(), 25);
    EXPECT_EQ(run.console.cursorColumn(), 45);
}

}  // namespace
