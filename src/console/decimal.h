// SPDX-License-Identifier: GPL-3.0-or-later
// Exact decimal digits of a double, and rounding them half away from zero.
#pragma once

#include <string>

// The value is d1.d2d3... times 10^exponent; no leading or trailing zeros, empty for zero.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The exact decimal expansion of a finite, non-negative value.
Decimal exactDecimal(double magnitude);

// The same as roundToSignificant(exactDecimal(magnitude), significant), computed faster.
Decimal roundedDecimal(double magnitude, int significant);

// Keeps `count` significant digits, halves away from zero.
Decimal roundToSignificant(const Decimal& number, int count);

// Keeps `decimals` digits after the point, halves away from zero.
Decimal roundToDecimals(const Decimal& number, int decimals);
