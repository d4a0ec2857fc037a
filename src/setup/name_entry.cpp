// SPDX-License-Identifier: GPL-3.0-or-later
// The name-entry screen: each player in turn types a name on the question row.
#include "setup/name_entry.h"

#include <string>

#include "screen_parts/colours.h"
#include "screen_parts/entry_field.h"
#include "screen_parts/esc_hint.h"
#include "screen_parts/layout.h"
#include "screen_parts/title_header.h"

namespace {

using layout::setup::questionRow;

std::string namePrompt(int slot) {
    return "Player " + std::to_string(slot) + ", please enter your name: ";
}

}  // namespace

void runNameEntry(GameState& state, Console& console) {
    drawTitleHeader(console);
    setColour(console, colour::plain);
    for (int row = layout::firstRowBelowHeader; row <= layout::lastRowBelowHeader; ++row) {
        clearRow(console, row);
    }
    drawEscHint(console, layout::setup::escHintRow);
    for (int slot = 1; slot <= state.options.playerCount; ++slot) {
        setColour(console, colour::question);
        console.moveCursor(questionRow, layout::firstColumn);
        console.printText(namePrompt(slot));
        setColour(console, colour::plain);
        playerInSlot(state, slot).name =
            editName(console, questionRow, layout::setup::nameColumn, slot);
        setColour(console, colour::plain);
        clearRow(console, questionRow);
    }
}
