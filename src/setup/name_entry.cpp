// The name-entry screen: each player in turn types a name on row 12.
#include "setup/name_entry.h"

#include <string>

#include "setup/entry_field.h"
#include "setup/setup_screen.h"

namespace {

constexpr int firstClearedRow = 4;
constexpr int nameColumn = 35;  // right after the 34-character prompt

std::string namePrompt(int slot) {
    return "Player " + std::to_string(slot) + ", please enter your name: ";
}

}  // namespace

void runNameEntry(GameState& state, Console& console) {
    drawTitleHeader(console);
    console.setColour(7, 0);
    for (int row = firstClearedRow; row <= setupEscHintRow; ++row) {
        clearRow(console, row);
    }
    drawEscHint(console, setupEscHintRow);
    for (int slot = 1; slot <= state.options.playerCount; ++slot) {
        console.setColour(12, 0);
        console.moveCursor(setupQuestionRow, 1);
        console.printText(namePrompt(slot));
        console.setColour(7, 0);
        playerInSlot(state, slot).name = editName(console, setupQuestionRow, nameColumn, slot);
        console.setColour(7, 0);
        clearRow(console, setupQuestionRow);
    }
}
