// The board table: every square's position and place, the corners, the place texts.
#include "board/board.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ExpectedSquare {
    int square;
    int row;
    int column;
    Place place;
};

// Written out square by square, clockwise from the top-left corner.
const ExpectedSquare expectedBoard[] = {
    {1, 5, 7, Place::Bank},
    {2, 5, 14, Place::ToyStore},
    {3, 5, 21, Place::HardwareStore},
    {4, 5, 28, Place::ComputerStore},
    {5, 5, 35, Place::CarPartsStore},
    {6, 5, 42, Place::GroceryStore},
    {7, 5, 49, Place::DrugStore},
    {8, 5, 56, Place::ShoeStore},
    {9, 5, 63, Place::VideoStore},
    {10, 5, 70, Place::BonusRoom},
    {11, 7, 70, Place::ElectricCompany},
    {12, 9, 70, Place::GasCompany},
    {13, 11, 70, Place::ToyStore},
    {14, 13, 70, Place::AutoRepair},
    {15, 15, 70, Place::GroceryStore},
    {16, 17, 70, Place::ClothingStore},
    {17, 19, 70, Place::BonusRoom},
    {18, 21, 70, Place::BookStore},
    {19, 23, 70, Place::Lottery},
    {20, 23, 63, Place::PhoneCompany},
    {21, 23, 56, Place::ShoeStore},
    {22, 23, 49, Place::DoctorsOffice},
    {23, 23, 42, Place::GasCompany},
    {24, 23, 35, Place::VideoStore},
    {25, 23, 28, Place::DrugStore},
    {26, 23, 21, Place::CarPartsStore},
    {27, 23, 14, Place::DentistsOffice},
    {28, 23, 7, Place::ToyStore},
    {29, 21, 7, Place::ClothingStore},
    {30, 19, 7, Place::BonusRoom},
    {31, 17, 7, Place::HardwareStore},
    {32, 15, 7, Place::DentistsOffice},
    {33, 13, 7, Place::GroceryStore},
    {34, 11, 7, Place::ShoeStore},
    {35, 9, 7, Place::DoctorsOffice},
    {36, 7, 7, Place::WaterCompany},
};

TEST(BoardTest, EverySquareSitsWhereTheRingPutsItAndHoldsItsPlace) {
    ASSERT_EQ(std::size(expectedBoard), static_cast<std::size_t>(boardSquareCount));
    for (const ExpectedSquare& expected : expectedBoard) {
        const int n = expected.square;
        EXPECT_EQ(squareRow(n), expected.row) << "case: square " << n;
        EXPECT_EQ(squareColumn(n), expected.column) << "case: square " << n;
        EXPECT_EQ(placeOf(n), expected.place) << "case: square " << n;
        const BoardSquare& square = boardSquares()[n - 1];
        EXPECT_EQ(square.row, expected.row) << "case: square " << n;
        EXPECT_EQ(square.column, expected.column) << "case: square " << n;
        EXPECT_EQ(square.place, expected.place) << "case: square " << n;
    }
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
