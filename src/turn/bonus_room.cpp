// SPDX-License-Identifier: GPL-3.0-or-later
// The bonus room: pays the turn's stake and says so in the message box.
#include "turn/bonus_room.h"

#include "game/rule_amounts.h"
#include "screen_parts/colours.h"
#include "screen_parts/layout.h"

void visitBonusRoom(GameState& state, Console& console) {
    currentPlayer(state).money += bonusRoomStakes * state.stake;
    setColour(console, colour::heading);
    moveTo(console, layout::bonusRoom::heading);
    console.printLine("BONUS ROOM");
    moveTo(console, layout::bonusRoom::prize);
    console.printText("You win ");
    console.printUsing("$#.##", state.stake, true);
}
