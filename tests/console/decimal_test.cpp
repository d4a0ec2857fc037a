// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the exact decimal expansion of doubles and its rounding, halves away from zero, and
// of the double nearest a decimal.
#include "console/decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The expansion printed in full, as many digits as any double can have, for comparison.
std::string fullExpansion(double magnitude) {
    char text[1000];
    std::snprintf(text, sizeof text, "%.780e", magnitude);
    std::string digits;
    const char* c = text;
    for (; *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') {
            digits += *c;
        }
    }
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
    return digits + "e" + std::to_string(std::atoi(c + 1));
}

std::string asText(const Decimal& number) {
    return number.digits + "e" + std::to_string(number.exponent);
}

TEST(ExactDecimal, EveryDigitOfValuesOfEveryMagnitude) {
    struct Case {
        const char* name;
        double value;
    };
    const Case cases[] = {
        {"a cent in single precision", static_cast<double>(0.01f)},
        {"an amount in single precision", static_cast<double>(5.32f)},
        {"a tenth", 0.1},
        {"two thirds", 2.0 / 3.0},
        {"just below a half cent", 0.004999999999999999},
        {"a large amount", 999.99},
        {"one", 1.0},
        {"the largest exact whole number", 9007199254740992.0},
        {"a half above it", 4503599627370495.5},
        {"the smallest normal", std::numeric_limits<double>::min()},
        {"the smallest subnormal", std::numeric_limits<double>::denorm_min()},
        {"the largest double", std::numeric_limits<double>::max()},
        {"a power of two far below one", std::ldexp(1.0, -600)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(asText(exactDecimal(c.value)), fullExpansion(c.value)) << "case: " << c.name;
    }
}

TEST(ExactDecimal, MatchesTheFullExpansionOnRandomBitPatterns) {
    std::mt19937_64 bits(20261222);
    for (int i = 0; i < 20000; ++i) {
        double value = std::abs(std::bit_cast<double>(bits()));
        if (!std::isfinite(value) || value == 0) {
            continue;
        }
        ASSERT_EQ(asText(exactDecimal(value)), fullExpansion(value)) << "value: " << value;
    }
}

// The quick rounding against the whole expansion rounded: ties, values just beside them, and
// random bit patterns, at every count of digits the formats keep.
TEST(RoundedDecimal, MatchesTheWholeExpansionRounded) {
    std::vector<double> values = {0.125,
                                  2.5,
                                  0.5,
                                  1.5,
                                  0.0625,
                                  1.0 / 1024,
                                  4503599627370495.5,
                                  static_cast<double>(5.32f),
                                  static_cast<double>(0.005f),
                                  0.005,
                                  1e-300,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::max(),
                                  9007199254740993.0,
                                  123.456};
    for (double tie : {0.125, 2.5, 0.5, 1.5, 0.0625, 0.000244140625}) {
        values.push_back(std::nextafter(tie, 0.0));
        values.push_back(std::nextafter(tie, 10.0));
    }
    std::mt19937_64 bits(20261223);
    for (int i = 0; i < 2000; ++i) {
        double value = std::abs(std::bit_cast<double>(bits()));
        if (std::isfinite(value)) {
            values.push_back(value);
        }
        values.push_back(static_cast<double>(bits() % 100000) / 100.0);  // amounts in cents
        values.push_back(static_cast<double>(static_cast<float>(bits() % 100000) / 100.0f));
    }
    for (double value : values) {
        for (int significant = 1; significant <= 17; ++significant) {
            ASSERT_EQ(asText(roundedDecimal(value, significant)),
                      asText(roundToSignificant(exactDecimal(value), significant)))
                << "value: " << value << ", digits: " << significant;
        }
    }
    EXPECT_EQ(asText(roundedDecimal(0.125, 2)), "13e-1");
    EXPECT_EQ(asText(roundedDecimal(2.5, 1)), "3e0");
    EXPECT_TRUE(roundedDecimal(0.0, 16).digits.empty());
}

TEST(ExactDecimal, ZeroHasNoDigits) {
    Decimal zero = exactDecimal(0.0);
    EXPECT_TRUE(zero.digits.empty());
    EXPECT_EQ(zero.exponent, 0);
}

// The library's reading; beyond its range, infinity above and 0 below.
double libraryValue(const std::string& digits, int power) {
    std::string text = digits + "e" + std::to_string(power);
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        return power > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return value;
}

TEST(NearestToDecimal, TiesEdgesAndTheRange) {
    struct Case {
        const char* name;
        std::string digits;
        int power;
        double expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"zero", "0", 5, 0.0},
        {"a cent", "1", -2, 0.01},
        {"an amount", "532", -2, 5.32},
        {"a tie between doubles, to the even one", "9007199254740993", 0, 9007199254740992.0},
        {"a tie, to the even one above", "9007199254740995", 0, 9007199254740996.0},
        {"just above a tie", "90071992547409930000000000000001", -16, 9007199254740994.0},
        {"the largest double", "17976931348623157", 292, std::numeric_limits<double>::max()},
        {"below the halfway point to infinity", "17976931348623158", 292,
         std::numeric_limits<double>::max()},
        {"above it", "17976931348623159", 292, inf},
        {"the smallest subnormal", "49406564584124654", -340,
         std::numeric_limits<double>::denorm_min()},
        {"just above half of it", "24703282292062328", -340,
         std::numeric_limits<double>::denorm_min()},
        {"just below half of it", "24703282292062327", -340, 0.0},
        {"the smallest normal", "22250738585072014", -324, std::numeric_limits<double>::min()},
        {"far too small", "1", -999, 0.0},
        {"far too large", "1", 999, inf},
        {"a tenth in 900 digits", "1" + std::string(899, '0'), -900, 0.1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nearestToDecimal(c.digits, c.power), c.expected) << "case: " << c.name;
    }
}

// Against the C++ library's own reading, on random digits at every magnitude.
TEST(NearestToDecimal, MatchesTheLibraryOnRandomDigits) {
    std::mt19937_64 bits(20261226);
    for (int i = 0; i < 20000; ++i) {
        std::string digits(1 + bits() % 40, '0');
        for (char& digit : digits) {
            digit = static_cast<char>('0' + bits() % 10);
        }
        int power = static_cast<int>(bits() % 660) - 360;
        double expected = libraryValue(digits, power);
        ASSERT_EQ(nearestToDecimal(digits, power), expected)
            << "digits: " << digits << "e" << power;
    }
    // And the doubles' own shortest and longest texts, which lie nearest the ties.
    for (int i = 0; i < 5000; ++i) {
        double value = std::abs(std::bit_cast<double>(bits()));
        if (!std::isfinite(value) || value == 0) {
            continue;
        }
        Decimal exact = exactDecimal(value);
        int power = exact.exponent - static_cast<int>(exact.digits.size()) + 1;
        ASSERT_EQ(nearestToDecimal(exact.digits, power), value) << "value: " << value;
        Decimal rounded = roundToSignificant(exact, 17);
        power = rounded.exponent - static_cast<int>(rounded.digits.size()) + 1;
        ASSERT_EQ(nearestToDecimal(rounded.digits, power), value) << "17 digits of: " << value;
    }
}

}  // namespace
