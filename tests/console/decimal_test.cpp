// Tests of the exact decimal expansion of doubles and its rounding, halves away from zero.
#include "console/decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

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

TEST(ExactDecimal, ZeroHasNoDigits) {
    Decimal zero = exactDecimal(0.0);
    EXPECT_TRUE(zero.digits.empty());
    EXPECT_EQ(zero.exponent, 0);
}

}  // namespace
