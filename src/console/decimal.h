// SPDX-License-Identifier: GPL-3.0-or-later
// Exact decimal digits of a double, rounding them half away from zero, and the double nearest
// a decimal.
#pragma once

#include <string>
#include <string_view>

// The value is d1.d2d3... times 10^exponent; no leading or trailing zeros, empty for zero.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The exact decimal expansion of a finite, non-negative value.
Decimal exactDecimal(double magnitude);

// The same as roundToSignificant(exactDecimal(magnitude), significant).
Decimal roundedDecimal(double magnitude, int significant);

// The double nearest digits * 10^power, halves to even: a subnormal where it is one, infinity
// beyond the largest double, 0 below half the smallest. The digits are '0' to '9' only.
double nearestToDecimal(std::string_view digits, int power);

// Keeps `count` significant digits, halves away from zero.
Decimal roundToSignificant(const Decimal& number, int count);

// Keeps `decimals` digits after the point, halves away from zero.
Decimal roundToDecimals(const Decimal& number, int decimals);
