// SPDX-License-Identifier: GPL-3.0-or-later
// The ring of 36 squares: where each one is on the screen and what it is.
#pragma once

#include <array>
#include <string_view>

enum class Place {
    Bank,
    ToyStore,
    HardwareStore,
    ComputerStore,
    CarPartsStore,
    GroceryStore,
    DrugStore,
    ShoeStore,
    VideoStore,
    ElectricCompany,
    GasCompany,
    AutoRepair,
    ClothingStore,
    BookStore,
    PhoneCompany,
    DoctorsOffice,
    DentistsOffice,
    WaterCompany,
    BonusRoom,
    Lottery,
};

struct BoardSquare {
    int row = 0;     // the square's token line
    int column = 0;  // player 1's token; player p stands at column + p - 1
    Place place = Place::Bank;
};

inline constexpr int boardSquareCount = 36;

// Squares 1 to 36; index 0 is square 1.
const std::array<BoardSquare, boardSquareCount>& boardSquares();

int squareRow(int square);
int squareColumn(int square);
Place placeOf(int square);
// The announced name and its column on the arrival's place row; empty and 0 for the bonus room
// and lottery.
std::string_view placeText(Place place);
int placeTextColumn(Place place);
// What a square is called in words, the bonus room and lottery too: for a player who reads the
// board's squares by name rather than seeing them.
std::string_view placeName(Place place);
int tokenColumn(int square, int slot);
