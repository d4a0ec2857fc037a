// The game screen: drawn once per game over the name-entry screen, then only patched.
#include "board/game_screen.h"

#include <string>

#include "board/board.h"
#include "setup/setup_screen.h"

namespace {

// Code page 437 box characters.
constexpr char topLeft = static_cast<char>(218);
constexpr char topRight = static_cast<char>(191);
constexpr char bottomLeft = static_cast<char>(192);
constexpr char bottomRight = static_cast<char>(217);
constexpr char horizontal = static_cast<char>(196);
constexpr char vertical = static_cast<char>(179);
constexpr char teeDown = static_cast<char>(194);
constexpr char teeUp = static_cast<char>(193);
constexpr char cross = static_cast<char>(197);
constexpr char teeLeft = static_cast<char>(180);
constexpr char teeRight = static_cast<char>(195);
constexpr char shade = static_cast<char>(177);

constexpr int frameColumn = 5;
constexpr int rightSideColumn = 68;
constexpr int cellsAcross = 10;
constexpr int cellWidth = 6;
constexpr int bottomLine = 25;
constexpr int messageBoxColumn = 40;
constexpr int messageBoxWidth = 20;
constexpr int legendColumn = 20;
constexpr int statusEntryEnd = 70;  // a right-hand entry's name ends just before this column

// A full-width row: ten cells between eleven joints. The joints beside the corner cells
// differ from the inner ones on the rows that close off the corners.
std::string ringRow(char fill, char left, char cornerJoint, char innerJoint, char right) {
    std::string row(1, left);
    for (int cell = 1; cell <= cellsAcross; ++cell) {
        row.append(cellWidth, fill);
        if (cell == cellsAcross) {
            row += right;
        } else if (cell == 1 || cell == cellsAcross - 1) {
            row += cornerJoint;
        } else {
            row += innerJoint;
        }
    }
    return row;
}

// One side cell's row: a wall or tee on each side of six fill characters.
std::string sidePiece(char fill, char left, char right) {
    return left + std::string(cellWidth, fill) + right;
}

void drawFrame(Console& console) {
    console.moveCursor(4, frameColumn);
    console.printLine(ringRow(horizontal, topLeft, teeDown, teeDown, topRight));
    console.moveCursor(5, frameColumn);
    console.printText(ringRow(' ', vertical, vertical, vertical, vertical));
    console.moveCursor(6, frameColumn);
    console.printText(ringRow(horizontal, teeRight, cross, teeUp, teeLeft));
    for (int row = 7; row <= 21; ++row) {
        const bool wall = row % 2 == 1;
        const std::string piece =
            wall ? sidePiece(' ', vertical, vertical) : sidePiece(horizontal, teeRight, teeLeft);
        for (int column : {frameColumn, rightSideColumn}) {
            console.moveCursor(row, column);
            console.printLine(piece);
        }
    }
    console.moveCursor(22, frameColumn);
    console.printText(ringRow(horizontal, teeRight, cross, teeDown, teeLeft));
    console.moveCursor(23, frameColumn);
    console.printText(ringRow(' ', vertical, vertical, vertical, vertical));
    // No line end on row 24: it would scroll the whole screen.
    console.moveCursor(24, frameColumn);
    console.printText(ringRow(horizontal, bottomLeft, teeUp, teeUp, bottomRight));
}

void drawDiceLabels(Console& console) {
    console.setColour(12, 0);
    console.moveCursor(8, 25);
    console.printLine("Die 1");
    console.moveCursor(8, 50);
    console.printLine("Die 2");
}

void drawLegend(const GameState& state, Console& console) {
    for (int slot = 1; slot <= state.options.playerCount; ++slot) {
        const Player& player = playerInSlot(state, slot);
        console.moveCursor(11 + slot, legendColumn);
        console.setColour(7, 0);
        console.printText(std::string(1, player.token));
        console.setColour(12, 0);
        console.printText(" - ");
        console.printLine(player.name);
    }
}

void drawMessageBox(Console& console) {
    console.moveCursor(10, messageBoxColumn);
    console.printLine(topLeft + std::string(messageBoxWidth, horizontal) + topRight);
    for (int row = 11; row <= 18; ++row) {
        console.moveCursor(row, messageBoxColumn);
        console.printLine(vertical + std::string(messageBoxWidth, ' ') + vertical);
    }
    console.moveCursor(19, messageBoxColumn);
    console.printLine(bottomLeft + std::string(messageBoxWidth, horizontal) + bottomRight);
}

void drawDiceWindows(Console& console) {
    console.setColour(7, 0);
    for (int column : {27, 52}) {
        console.moveCursor(9, column);
        console.printLine(std::string(1, shade));
    }
}

struct StatusPlace {
    int row;
    bool rightHand;  // ends in column 79, so it starts further left for a longer name
};

constexpr std::array<StatusPlace, playerSlots> statusPlaces{{
    {2, false},
    {2, true},
    {3, false},
    {3, true},
}};

}  // namespace

void drawGameScreen(GameState& state, Console& console) {
    console.setColour(7, 0);
    for (int row = 4; row <= 24; ++row) {
        clearRow(console, row);
    }
    console.setColour(12, 0);
    drawFrame(console);
    drawEscHint(console, bottomLine);
    drawStatusLines(state, console);
    // Over the hint's trailing blanks, in the colour the status lines leave.
    console.moveCursor(bottomLine, 26);
    console.printText("Money needed to win: ");
    console.printUsing("$###.##", state.options.winningAmount, false);
    drawDiceLabels(console);
    drawLegend(state, console);
    drawMessageBox(console);
    drawDiceWindows(console);
    for (int slot = 1; slot <= state.options.playerCount; ++slot) {
        drawToken(state, console, slot);
    }
}

void drawStatusLines(GameState& state, Console& console) {
    console.setColour(14, 0);
    for (int slot = 1; slot <= state.options.playerCount; ++slot) {
        const Player& player = playerInSlot(state, slot);
        const StatusPlace& place = statusPlaces[slot - 1];
        const int column =
            place.rightHand ? statusEntryEnd - static_cast<int>(player.name.size()) : 1;
        console.moveCursor(place.row, column);
        console.printText(player.name);
        console.printText(" - ");
        console.printUsing("$###.##", player.money, true);
    }
}

void drawToken(GameState& state, Console& console, int slot) {
    const Player& player = playerInSlot(state, slot);
    console.setColour(15, 0);
    console.moveCursor(squareRow(player.square), tokenColumn(player.square, slot));
    console.printLine(std::string(1, player.token));
}

void eraseToken(GameState& state, Console& console, int slot) {
    const Player& player = playerInSlot(state, slot);
    console.moveCursor(squareRow(player.square), tokenColumn(player.square, slot));
    console.setColour(7, 0);
    console.printLine(" ");
}
