// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the free number format of printNumber.
#include "console/number_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct FreeCase {
    const char* name;
    float value;
    const char* expected;
};

const FreeCase freeCases[] = {
    {"die one", 1, " 1 "},
    {"die six", 6, " 6 "},
    {"zero", 0, " 0 "},
    {"negative zero has no sign", -0.0f, " 0 "},
    {"fraction without a leading zero", 0.25f, " .25 "},
    {"negative fraction", -0.5f, "-.5 "},
    {"negative whole", -3, "-3 "},
    {"hundred", 100, " 100 "},
    {"single precision tenth", 0.1f, " .1 "},
    {"single precision cents", 5.32f, " 5.32 "},
    {"seven digits plainly", 1234567, " 1234567 "},
    {"half rounds away from zero", 1234567.5f, " 1234568 "},
    {"half rounds away from zero, even below", 1234568.5f, " 1234569 "},
    {"eight digits take the E form", 12345678, " 1.234568E+07 "},
    {"ten million", 1e7f, " 1E+07 "},
    {"last plain small value", 1e-7f, " .0000001 "},
    {"small value with two digits", 2.5e-7f, " 2.5E-07 "},
    {"small value with seven digits", 0.01234567f, " 1.234567E-02 "},
    {"largest single", std::numeric_limits<float>::max(), " 3.402823E+38 "},
    {"smallest single", std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "},
    {"negative E form", -2e10f, "-2E+10 "},
    {"rounding carries to a new digit", 99999.99609375f, " 100000 "},
};

TEST(FreeNumberFormat, Table) {
    for (const FreeCase& c : freeCases) {
        EXPECT_EQ(formatFreeNumber(c.value), c.expected) << "case: " << c.name;
    }
}

TEST(FreeNumberFormat, NonFiniteValuesStillFormat) {
    EXPECT_EQ(formatFreeNumber(std::numeric_limits<float>::infinity()), " INF ");
    EXPECT_EQ(formatFreeNumber(-std::numeric_limits<float>::infinity()), "-INF ");
    EXPECT_EQ(formatFreeNumber(std::numeric_limits<float>::quiet_NaN()), " NAN ");
}

}  // namespace
