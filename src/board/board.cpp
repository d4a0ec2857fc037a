// SPDX-License-Identifier: GPL-3.0-or-later
// The ring of 36 squares: positions from the four sides of the ring, places from one table.
#include "board/board.h"

#include <cstddef>

#include "screen_parts/layout.h"

namespace {

// One side of the ring; its squares step across the screen from the side's first square.
struct Side {
    int firstSquare;
    int lastSquare;
    int row;
    int rowStep;
    int column;
    int columnStep;
};

namespace frame = layout::frame;

// Top, left to right; right side, downwards; bottom, right to left; left side, upwards.
// clang-format off
constexpr std::array<Side, 4> sides{{
    {1, 10, frame::topTokenRow, 0, frame::leftTokenColumn, frame::cellStep},
    {11, 18, frame::topTokenRow + frame::sideCellStep, frame::sideCellStep, frame::rightTokenColumn, 0},
    {19, 28, frame::bottomTokenRow, 0, frame::rightTokenColumn, -frame::cellStep},
    {29, 36, frame::bottomTokenRow - frame::sideCellStep, -frame::sideCellStep, frame::leftTokenColumn, 0},
}};
// clang-format on

struct PlaceEntry {
    Place place;
    std::string_view text;  // announced in the message box on arrival
    int textColumn;
    std::array<int, 3> squares;  // 0 marks an unused entry
};

// In the order of the Place enumeration, so a place indexes its own entry.
constexpr std::array<PlaceEntry, 20> places{{
    {Place::Bank, "Bank", 49, {1, 0, 0}},
    {Place::ToyStore, "Toy Store", 46, {2, 13, 28}},
    {Place::HardwareStore, "Hardware Store", 43, {3, 31, 0}},
    {Place::ComputerStore, "Computer Store", 43, {4, 0, 0}},
    {Place::CarPartsStore, "Car Parts Store", 43, {5, 26, 0}},
    {Place::GroceryStore, "Grocery Store", 44, {6, 15, 33}},
    {Place::DrugStore, "Drug Store", 45, {7, 25, 0}},
    {Place::ShoeStore, "Shoe Store", 45, {8, 21, 34}},
    {Place::VideoStore, "Video Store", 45, {9, 24, 0}},
    {Place::ElectricCompany, "Electric Co.", 44, {11, 0, 0}},
    {Place::GasCompany, "Gas Company", 45, {12, 23, 0}},
    {Place::AutoRepair, "Auto Repair", 45, {14, 0, 0}},
    {Place::ClothingStore, "Clothing Store", 43, {16, 29, 0}},
    {Place::BookStore, "Book Store", 45, {18, 0, 0}},
    {Place::PhoneCompany, "Phone Company", 44, {20, 0, 0}},
    {Place::DoctorsOffice, "Doctor's Office", 43, {22, 35, 0}},
    {Place::DentistsOffice, "Dentist's Office", 42, {27, 32, 0}},
    {Place::WaterCompany, "Water Company", 44, {36, 0, 0}},
    {Place::BonusRoom, "", 0, {10, 17, 30}},
    {Place::Lottery, "", 0, {19, 0, 0}},
}};

constexpr bool placesFollowTheEnumeration() {
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (static_cast<std::size_t>(places[i].place) != i) {
            return false;
        }
    }
    return true;
}
static_assert(placesFollowTheEnumeration());

constexpr bool everySquareHasExactlyOnePlace() {
    std::array<int, boardSquareCount + 1> uses{};
    for (const PlaceEntry& entry : places) {
        for (int square : entry.squares) {
            if (square < 0 || square > boardSquareCount) {
                return false;
            }
            ++uses[square];
        }
    }
    for (int square = 1; square <= boardSquareCount; ++square) {
        if (uses[square] != 1) {
            return false;
        }
    }
    return true;
}
static_assert(everySquareHasExactlyOnePlace());

std::array<BoardSquare, boardSquareCount> buildBoard() {
    std::array<BoardSquare, boardSquareCount> board{};
    for (const Side& side : sides) {
        for (int square = side.firstSquare; square <= side.lastSquare; ++square) {
            const int step = square - side.firstSquare;
            board[square - 1].row = side.row + side.rowStep * step;
            board[square - 1].column = side.column + side.columnStep * step;
        }
    }
    for (const PlaceEntry& entry : places) {
        for (int square : entry.squares) {
            if (square != 0) {
                board[square - 1].place = entry.place;
            }
        }
    }
    return board;
}

const PlaceEntry& entryOf(Place place) {
    return places.at(static_cast<std::size_t>(place));
}

}  // namespace

const std::array<BoardSquare, boardSquareCount>& boardSquares() {
    static const std::array<BoardSquare, boardSquareCount> board = buildBoard();
    return board;
}

int squareRow(int square) {
    return boardSquares().at(square - 1).row;
}

int squareColumn(int square) {
    return boardSquares().at(square - 1).column;
}

Place placeOf(int square) {
    return boardSquares().at(square - 1).place;
}

std::string_view placeText(Place place) {
    return entryOf(place).text;
}

std::string_view placeName(Place place) {
    switch (place) {
        case Place::BonusRoom:
            return "Bonus Room";
        case Place::Lottery:
            return "Lottery";
        default:
            return placeText(place);
    }
}

int placeTextColumn(Place place) {
    return entryOf(place).textColumn;
}

int tokenColumn(int square, int slot) {
    return squareColumn(square) + slot - 1;
}
