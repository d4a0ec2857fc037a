// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the bonus room: the stake paid and the message box.
#include "turn/bonus_room.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_text.h"
#include "support/scripted_platform.h"

namespace {

TEST(BonusRoomTest, PaysTheStakeAndSaysSo) {
    struct Case {
        const char* name;
        float money;
        float stake;
        float expected;
        const char* row13;  // columns 41 to 59
    };
    const std::vector<Case> cases{
        {"from nothing, smallest stake", 0.00f, 0.16f, 0.16f, "   You win $0.16   "},
        {"from nothing, largest stake", 0.00f, 0.75f, 0.75f, "   You win $0.75   "},
        {"from nothing, odd stake", 0.00f, 0.37f, 0.37f, "   You win $0.37   "},
        {"from the starting money", 5.00f, 0.50f, 5.50f, "   You win $0.50   "},
    };
    for (const Case& c : cases) {
        ScriptedPlatform platform;
        Console console{platform};
        GameState state;
        state.currentPlayer = 2;
        currentPlayer(state).money = c.money;
        state.stake = c.stake;
        visitBonusRoom(state, console);

        EXPECT_EQ(currentPlayer(state).money, c.expected) << "case: " << c.name;
        EXPECT_EQ(playerInSlot(state, 1).money, 5.00f) << "case: " << c.name;
        EXPECT_EQ(state.stake, c.stake) << "case: " << c.name;
        const Screen& screen = console.screen();
        EXPECT_EQ(textAt(screen, 11, 41, 19), "    BONUS ROOM     ") << "case: " << c.name;
        EXPECT_TRUE(runHasColour(screen, 11, 45, 10, 15)) << "case: " << c.name;
        EXPECT_EQ(textAt(screen, 12, 41, 19), std::string(19, ' ')) << "case: " << c.name;
        EXPECT_TRUE(runHasColour(screen, 12, 1, 80, 7)) << "case: " << c.name;
        EXPECT_EQ(textAt(screen, 13, 41, 19), c.row13) << "case: " << c.name;
        EXPECT_TRUE(runHasColour(screen, 13, 44, 13, 15)) << "case: " << c.name;
        EXPECT_EQ(console.cursorRow(), 14) << "case: " << c.name;
        EXPECT_EQ(console.cursorColumn(), 1) << "case: " << c.name;
        EXPECT_EQ(platform.keysRead, 0) << "case: " << c.name;
    }
}

}  // namespace
