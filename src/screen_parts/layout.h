// SPDX-License-Identifier: GPL-3.0-or-later
// Where every screen puts its parts: the title header, the setup rows and the game screen's
// places. Rows and columns are 1-based.
#pragma once

#include <array>

#include "console/console.h"
#include "game/game_state.h"

struct ScreenPlace {
    int row;
    int column;
};

inline void moveTo(Console& console, ScreenPlace place) {
    console.moveCursor(place.row, place.column);
}

namespace layout {

inline constexpr int firstColumn = 1;

// Kept on rows 1 to 3 from name entry to the end of the game.
namespace titleHeader {
inline constexpr ScreenPlace title{1, 33};
inline constexpr ScreenPlace byline{2, 30};
inline constexpr ScreenPlace date{3, 35};
inline constexpr int lastRow = 3;
}  // namespace titleHeader

// What name entry and the game screen clear: everything between the header and row 25.
inline constexpr int firstRowBelowHeader = titleHeader::lastRow + 1;
inline constexpr int lastRowBelowHeader = 24;

// The setup and name-entry screens.
namespace setup {
inline constexpr int questionRow = 12;  // every question and name prompt, from column 1
inline constexpr int messageRow = 16;   // the "You MUST select" and range messages
inline constexpr int escHintRow = lastRowBelowHeader;
inline constexpr int nameColumn = 35;  // right after the 34-character name prompt
}  // namespace setup

// The game screen's bottom line: the Esc hint, partly covered by the money needed to win.
namespace bottomLine {
inline constexpr int row = 25;
inline constexpr ScreenPlace moneyNeeded{row, 26};
}  // namespace bottomLine

namespace frame {
inline constexpr int topRow = 4;
inline constexpr int bottomRow = 24;
inline constexpr int column = 5;
inline constexpr int rightSideColumn = 68;  // the right-hand side cells
inline constexpr int cellsAcross = 10;
inline constexpr int cellWidth = 6;  // between two walls
// Where the squares' tokens stand: one blank in from the cells' left walls, on the middle
// line of the top and bottom cells and on every other line of the side cells.
inline constexpr int topTokenRow = topRow + 1;
inline constexpr int bottomTokenRow = bottomRow - 1;
inline constexpr int leftTokenColumn = column + 2;
inline constexpr int rightTokenColumn = rightSideColumn + 2;
inline constexpr int cellStep = cellWidth + 1;  // columns from a cell to the next
inline constexpr int sideCellStep = 2;          // rows from a side cell to the next
}  // namespace frame

// Players' names and money, on the title header's rows beside the byline and the date.
namespace status {
struct Entry {
    int row;
    bool rightHand;  // ends in column 79, so it starts further left for a longer name
};
inline constexpr std::array<Entry, playerSlots> entries{{
    {2, false},
    {2, true},
    {3, false},
    {3, true},
}};
inline constexpr int leftColumn = 1;
inline constexpr int rightEntryEnd = 70;  // a right-hand entry's name ends just before this
}  // namespace status

namespace dice {
struct Window {
    int labelColumn;
    int shadeColumn;  // the die's digit lands here, over the shade character
};
inline constexpr int labelRow = 8;
inline constexpr int row = 9;
inline constexpr std::array<Window, 2> windows{{{25, 27}, {50, 52}}};
}  // namespace dice

// A token and name for each player, one row a slot.
namespace legend {
inline constexpr int firstRow = 12;
inline constexpr int column = 20;
}  // namespace legend

namespace messageBox {
inline constexpr int topRow = 10;
inline constexpr int bottomRow = 19;
inline constexpr int column = 40;  // the left wall
inline constexpr int width = 20;   // inside the walls
inline constexpr int firstInsideRow = topRow + 1;
inline constexpr int lastInsideRow = bottomRow - 1;
inline constexpr int insideColumn = column + 1;
inline constexpr int clearedWidth = width - 1;  // the last inside column keeps what it had
}  // namespace messageBox

// What each square, and the win, writes inside the message box.
namespace arrival {
inline constexpr ScreenPlace playerName{11, 42};
inline constexpr ScreenPlace youAreIn{12, 43};
inline constexpr int placeRow = 13;  // each place's column is in the board table
}  // namespace arrival

namespace bonusRoom {
inline constexpr ScreenPlace heading{11, 45};
inline constexpr ScreenPlace prize{13, 44};
}  // namespace bonusRoom

namespace store {
inline constexpr ScreenPlace heading{14, 44};
inline constexpr std::array<int, 2> problemRows{15, 16};
inline constexpr int itemColumn = 43;                        // a line about one item
inline constexpr int wideColumn = messageBox::insideColumn;  // the longer line of a count
inline constexpr ScreenPlace closing{17, messageBox::insideColumn};
inline constexpr ScreenPlace dollarSign{18, 47};
inline constexpr ScreenPlace answer{18, 48};
}  // namespace store

namespace lottery {
inline constexpr ScreenPlace heading{11, 44};
inline constexpr ScreenPlace instructions{12, messageBox::insideColumn};
inline constexpr ScreenPlace instructionsEnd{13, messageBox::insideColumn};
inline constexpr int pickRow = 14;
inline constexpr ScreenPlace winningHeading{16, messageBox::insideColumn};
inline constexpr int winningRow = 17;
inline constexpr std::array<int, 3> numberColumns{43, 46, 49};  // picks and winning numbers
inline constexpr ScreenPlace prize{18, 42};
inline constexpr ScreenPlace noPrize{18, 48};
}  // namespace lottery

namespace winner {
inline constexpr ScreenPlace congratulations{12, 43};
inline constexpr ScreenPlace name{13, 43};
inline constexpr ScreenPlace youHaveWon{15, 43};
inline constexpr ScreenPlace game{16, 43};
inline constexpr ScreenPlace pressEnter{18, 43};
}  // namespace winner

// Below the message box: the roll prompt and roll result, then the verdicts.
inline constexpr ScreenPlace promptLine{20, 14};
inline constexpr ScreenPlace resultLine{21, 14};
inline constexpr int promptLineClearedWidth = 52;
inline constexpr int resultLineClearedWidth = 40;

}  // namespace layout
