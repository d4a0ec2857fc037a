// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the picture format used for money and counts.
#include "console/picture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct PictureCase {
    const char* name;
    const char* picture;
    double value;
    const char* expected;
};

const PictureCase pictureCases[] = {
    {"whole dollars padded", "$###.##", 5, "$  5.00"},
    {"rounds to cents", "$###.##", 123.456, "$123.46"},
    {"small stake", "$#.##", 0.16, "$0.16"},
    {"half cent rounds away from zero", "$#.##", 0.125, "$0.13"},
    {"one digit too many", "$#.##", 10.5, "$%10.50"},
    {"two-digit count", "##", 7, " 7"},
    {"zero in one column", "#", 0, "0"},
    {"single precision amount", "$##.##", static_cast<double>(5.32f), "$ 5.32"},
    {"single precision cents", "$#.##", static_cast<double>(0.29f), "$0.29"},
    {"binary just below a half", "$###.##", 2.675, "$  2.68"},
    {"below one gets a zero", "$###.##", 0.5, "$  0.50"},
    {"zero with decimals", "$###.##", 0, "$  0.00"},
    {"rounding carries into a new digit", "$#.##", 9.999, "$%10.00"},
    {"carry fills the field", "$##.##", 9.999, "$10.00"},
    {"exactly full", "$###.##", 999.99, "$999.99"},
    {"overflow by one", "$###.##", 1000, "$%1000.00"},
    {"overflow by four", "#", 12345, "%12345"},
    {"overflow by more than four", "#", 1234567, "%1234567"},
    {"negative with room for the zero", "$##.##", -0.5, "$-0.50"},
    {"negative with no room for the zero", "$#.##", -0.5, "$-.50"},
    {"negative whole number", "##", -3, "-3"},
    {"negative overflowing", "#", -3, "%-3"},
    {"negative padded", "$###.##", -12.5, "$-12.50"},
    {"no decimals rounds half up", "##", 7.5, " 8"},
    {"no decimals rounds half away below zero", "##", -0.5, "-1"},
    {"binary just below a half cent stays below", "$#.##", 9.995, "$9.99"},
    {"tiny rounds to zero", "$#.##", 0.004, "$0.00"},
    {"tiny negative keeps its sign", "$##.##", -0.004, "$-0.00"},
    {"point with no decimals", "#.", 3.6, "4."},
    {"text after the field", "##kg", 4, " 4kg"},
    {"literal only", "abc", 0, "abc"},
};

TEST(PictureFormat, Table) {
    for (const PictureCase& c : pictureCases) {
        EXPECT_EQ(formatPicture(c.picture, c.value), c.expected) << "case: " << c.name;
    }
}

TEST(PictureFormat, HugeValueKeepsEveryDigit) {
    std::string text = formatPicture("$###.##", 1e20);
    EXPECT_EQ(text, "$%100000000000000000000.00");
}

TEST(PictureFormat, NonFiniteValuesShowAsOverflow) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(formatPicture("$#.##", inf), "$%INF");
    EXPECT_EQ(formatPicture("$#.##", -inf), "$%-INF");
    EXPECT_EQ(formatPicture("$#.##", std::numeric_limits<double>::quiet_NaN()), "$%NAN");
}

}  // namespace
