// SPDX-License-Identifier: GPL-3.0-or-later
// The board table: squares round the ring of cells, the corners, the places and their texts.
#include "board/board.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/game_screen.h"
#include "console/console.h"
#include "support/screen_text.h"
#include "support/scripted_platform.h"

namespace {

// Each square is the next cell of the ring from the one before: with the corners pinned
// below, that fixes every square's place on the screen.
TEST(BoardTest, SquaresStepClockwiseFromCellToNeighbouringCell) {
    std::set<std::pair<int, int>> seen;
    for (int n = 1; n <= boardSquareCount; ++n) {
        const int next = n % boardSquareCount + 1;
        const int rowStep = std::abs(squareRow(next) - squareRow(n));
        const int columnStep = std::abs(squareColumn(next) - squareColumn(n));
        EXPECT_TRUE((rowStep == 0 && columnStep == 7) || (rowStep == 2 && columnStep == 0))
            << "case: square " << n << " to " << next;
        EXPECT_TRUE(seen.insert({squareRow(n), squareColumn(n)}).second) << "case: square " << n;
        const BoardSquare& square = boardSquares()[n - 1];
        EXPECT_EQ(square.row, squareRow(n)) << "case: square " << n;
        EXPECT_EQ(square.column, squareColumn(n)) << "case: square " << n;
        EXPECT_EQ(square.place, placeOf(n)) << "case: square " << n;
    }
}

// All four tokens of a square stand on blanks between the walls of one drawn cell.
TEST(BoardTest, EveryTokenStandsInsideACellOfTheFrame) {
    ScriptedPlatform platform;
    Console console(platform);
    GameState state;
    state.options.playerCount = 0;  // the frame alone
    drawGameScreen(state, console);
    const unsigned char wall = 179;
    for (int n = 1; n <= boardSquareCount; ++n) {
        const int row = squareRow(n);
        const Screen& screen = console.screen();
        EXPECT_EQ(screen.at(row, tokenColumn(n, 1) - 2).character, wall) << "case: square " << n;
        EXPECT_EQ(screen.at(row, tokenColumn(n, 4) + 2).character, wall) << "case: square " << n;
        EXPECT_EQ(textAt(screen, row, tokenColumn(n, 1) - 1, 6), "      ") << "case: square " << n;
    }
}

// Where the players meet each place, one place a line.
TEST(BoardTest, EachPlaceStandsOnItsSquares) {
    struct Case {
        Place place;
        std::vector<int> squares;
    };
    // clang-format off
    const Case cases[] = {
        {Place::Bank, {1}},
        {Place::ToyStore, {2, 13, 28}},
        {Place::HardwareStore, {3, 31}},
        {Place::ComputerStore, {4}},
        {Place::CarPartsStore, {5, 26}},
        {Place::GroceryStore, {6, 15, 33}},
        {Place::DrugStore, {7, 25}},
        {Place::ShoeStore, {8, 21, 34}},
        {Place::VideoStore, {9, 24}},
        {Place::ElectricCompany, {11}},
        {Place::GasCompany, {12, 23}},
        {Place::AutoRepair, {14}},
        {Place::ClothingStore, {16, 29}},
        {Place::BookStore, {18}},
        {Place::PhoneCompany, {20}},
        {Place::DoctorsOffice, {22, 35}},
        {Place::DentistsOffice, {27, 32}},
        {Place::WaterCompany, {36}},
        {Place::BonusRoom, {10, 17, 30}},
        {Place::Lottery, {19}},
    };
    // clang-format on
    std::set<int> covered;
    for (const Case& c : cases) {
        for (int square : c.squares) {
            EXPECT_EQ(placeOf(square), c.place) << "case: square " << square;
            covered.insert(square);
        }
    }
    EXPECT_EQ(covered.size(), static_cast<std::size_t>(boardSquareCount));
}

TEST(BoardTest, CornersAndTokenColumns) {
    struct Case {
        const char* name;
        int square;
        int slot;
        int row;
        int column;
    };
    const Case cases[] = {
        {"first square, player 1", 1, 1, 5, 7},
        {"first square, player 4", 1, 4, 5, 10},
        {"top-right corner, player 1", 10, 1, 5, 70},
        {"top-right corner, player 4 inside its cell", 10, 4, 5, 73},
        {"bottom-right corner", 19, 1, 23, 70},
        {"bottom-left corner", 28, 1, 23, 7},
        {"last square right below the first", 36, 1, 7, 7},
        {"last square, player 3", 36, 3, 7, 9},
        {"right side, player 2", 18, 2, 21, 71},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(squareRow(c.square), c.row) << "case: " << c.name;
        EXPECT_EQ(tokenColumn(c.square, c.slot), c.column) << "case: " << c.name;
    }
}

TEST(BoardTest, PlaceTextsAndColumns) {
    struct Case {
        Place place;
        std::string text;
        int column;
    };
    const Case cases[] = {
        {Place::Bank, "Bank", 49},
        {Place::ToyStore, "Toy Store", 46},
        {Place::HardwareStore, "Hardware Store", 43},
        {Place::ComputerStore, "Computer Store", 43},
        {Place::CarPartsStore, "Car Parts Store", 43},
        {Place::GroceryStore, "Grocery Store", 44},
        {Place::DrugStore, "Drug Store", 45},
        {Place::ShoeStore, "Shoe Store", 45},
        {Place::VideoStore, "Video Store", 45},
        {Place::ElectricCompany, "Electric Co.", 44},
        {Place::GasCompany, "Gas Company", 45},
        {Place::AutoRepair, "Auto Repair", 45},
        {Place::ClothingStore, "Clothing Store", 43},
        {Place::BookStore, "Book Store", 45},
        {Place::PhoneCompany, "Phone Company", 44},
        {Place::DoctorsOffice, "Doctor's Office", 43},
        {Place::DentistsOffice, "Dentist's Office", 42},
        {Place::WaterCompany, "Water Company", 44},
        {Place::BonusRoom, "", 0},
        {Place::Lottery, "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placeText(c.place), c.text) << "case: " << c.text;
        EXPECT_EQ(placeTextColumn(c.place), c.column) << "case: " << c.text;
        if (!c.text.empty()) {
            // The announcement has to stay inside the message box, columns 41 to 60.
            EXPECT_LE(c.column + static_cast<int>(c.text.size()) - 1, 60) << "case: " << c.text;
        }
    }
}

}  // namespace
