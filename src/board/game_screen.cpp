// SPDX-License-Identifier: GPL-3.0-or-later
// The game screen: drawn once per game over the name-entry screen, then only patched.
#include "board/game_screen.h"

#include <cstddef>
#include <string>

#include "board/board.h"
#include "screen_parts/colours.h"
#include "screen_parts/esc_hint.h"
#include "screen_parts/layout.h"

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

using layout::frame::cellsAcross;
using layout::frame::cellWidth;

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
    using namespace layout::frame;
    console.moveCursor(topRow, column);
    console.printLine(ringRow(horizontal, topLeft, teeDown, teeDown, topRight));
    console.moveCursor(topRow + 1, column);
    console.printText(ringRow(' ', vertical, vertical, vertical, vertical));
    console.moveCursor(topRow + 2, column);
    console.printText(ringRow(horizontal, teeRight, cross, teeUp, teeLeft));
    // The side cells: a wall row, then a row of tees between two cells.
    for (int row = topRow + 3; row <= bottomRow - 3; ++row) {
        const bool wall = (row - topRow) % 2 == 1;
        const std::string piece =
            wall ? sidePiece(' ', vertical, vertical) : sidePiece(horizontal, teeRight, teeLeft);
        for (int sideColumn : {column, rightSideColumn}) {
            console.moveCursor(row, sideColumn);
            console.printLine(piece);
        }
    }
    console.moveCursor(bottomRow - 2, column);
    console.printText(ringRow(horizontal, teeRight, cross, teeDown, teeLeft));
    console.moveCursor(bottomRow - 1, column);
    console.printText(ringRow(' ', vertical, vertical, vertical, vertical));
    // No line end on the last scrolling row: it would scroll the whole screen.
    console.moveCursor(bottomRow, column);
    console.printText(ringRow(horizontal, bottomLeft, teeUp, teeUp, bottomRight));
}

void drawDiceLabels(Console& console) {
    setColour(console, colour::board);
    const char* labels[] = {"Die 1", "Die 2"};
    for (std::size_t die = 0; die < layout::dice::windows.size(); ++die) {
        console.moveCursor(layout::dice::labelRow, layout::dice::windows[die].labelColumn);
        console.printLine(labels[die]);
    }
}

void drawLegend(const GameState& state, Console& console) {
    for (int slot = 1; slot <= state.options.playerCount; ++slot) {
        const Player& player = playerInSlot(state, slot);
        console.moveCursor(layout::legend::firstRow + slot - 1, layout::legend::column);
        setColour(console, colour::plain);
        console.printText(std::string(1, player.token));
        setColour(console, colour::board);
        console.printText(" - ");
        console.printLine(player.name);
    }
}

void drawMessageBox(Console& console) {
    using namespace layout::messageBox;
    console.moveCursor(topRow, column);
    console.printLine(topLeft + std::string(width, horizontal) + topRight);
    for (int row = firstInsideRow; row <= lastInsideRow; ++row) {
        console.moveCursor(row, column);
        console.printLine(vertical + std::string(width, ' ') + vertical);
    }
    console.moveCursor(bottomRow, column);
    console.printLine(bottomLeft + std::string(width, horizontal) + bottomRight);
}

void drawDiceWindows(Console& console) {
    setColour(console, colour::plain);
    for (const layout::dice::Window& window : layout::dice::windows) {
        console.moveCursor(layout::dice::row, window.shadeColumn);
        console.printLine(std::string(1, shade));
    }
}

}  // namespace

void drawGameScreen(const GameState& state, Console& console) {
    setColour(console, colour::plain);
    for (int row = layout::firstRowBelowHeader; row <= layout::lastRowBelowHeader; ++row) {
        clearRow(console, row);
    }
    setColour(console, colour::board);
    drawFrame(console);
    // The ring's squares hold only the players' tokens, which a listener need not hear move.
    console.narrateWith({layout::frame::cellWidth});
    drawEscHint(console, layout::bottomLine::row);
    drawStatusLines(state, console);
    // Over the hint's trailing blanks, in the colour the status lines leave.
    moveTo(console, layout::bottomLine::moneyNeeded);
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

void drawStatusLines(const GameState& state, Console& console) {
    setColour(console, colour::status);
    for (int slot = 1; slot <= state.options.playerCount; ++slot) {
        const Player& player = playerInSlot(state, slot);
        const layout::status::Entry& entry = layout::status::entries[slot - 1];
        const int column =
            entry.rightHand ? layout::status::rightEntryEnd - static_cast<int>(player.name.size())
                            : layout::status::leftColumn;
        console.moveCursor(entry.row, column);
        console.printText(player.name);
        console.printText(" - ");
        console.printUsing("$###.##", player.money, true);
    }
}

void drawToken(const GameState& state, Console& console, int slot) {
    const Player& player = playerInSlot(state, slot);
    setColour(console, colour::token);
    console.moveCursor(squareRow(player.square), tokenColumn(player.square, slot));
    console.printLine(std::string(1, player.token));
}

void eraseToken(const GameState& state, Console& console, int slot) {
    const Player& player = playerInSlot(state, slot);
    console.moveCursor(squareRow(player.square), tokenColumn(player.square, slot));
    setColour(console, colour::plain);
    console.printLine(" ");
}
