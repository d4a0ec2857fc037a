// The bonus room: pays the turn's stake and says so in the message box.
#include "turn/bonus_room.h"

void visitBonusRoom(GameState& state, Console& console) {
    currentPlayer(state).money += state.stake;
    console.setColour(15, 0);
    console.moveCursor(11, 45);
    console.printLine("BONUS ROOM");
    console.moveCursor(13, 44);
    console.printText("You win ");
    console.printUsing("$#.##", state.stake, true);
}
