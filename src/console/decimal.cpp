// SPDX-License-Identifier: GPL-3.0-or-later
// Exact decimal digits of a double, and rounding them half away from zero.
#include "console/decimal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// A double's exact expansion never has more significant digits than this.
constexpr int exactPrecision = 780;

constexpr double digitsPerFive = 0.69897000433601880479;  // log10(5)

void stripTrailingZeros(Decimal& number) {
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
    }
    if (number.digits.empty()) {
        number.exponent = 0;
    }
}

// Keeps the first `kept` digits; the digits are exact, so a dropped first digit of 5 or more
// means at least a half, which rounds up.
Decimal keepDigits(const Decimal& number, int kept) {
    if (number.digits.empty() || kept >= static_cast<int>(number.digits.size())) {
        return number;
    }
    if (kept < 0) {
        return {};
    }
    bool up = number.digits[static_cast<std::size_t>(kept)] >= '5';
    Decimal result{number.digits.substr(0, static_cast<std::size_t>(kept)), number.exponent};
    if (up) {
        int i = kept - 1;
        while (i >= 0 && result.digits[static_cast<std::size_t>(i)] == '9') {
            result.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++result.digits[static_cast<std::size_t>(i)];
        } else {
            result.digits.insert(result.digits.begin(), '1');
            ++result.exponent;
        }
    }
    stripTrailingZeros(result);
    return result;
}

}  // namespace

// How many significant digits the exact expansion can have, at most. The value is m * 2^k
// with m below 2^53 (16 digits); for k < 0 that is m * 5^-k / 10^-k, whose digits are those
// of m * 5^-k. Asking for no more keeps the expansion exact and saves printing hundreds of
// zeros for every amount.
int exactDigitsAtMost(double magnitude) {
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    int k = exponent - 53;
    if (k >= 0) {
        return exactPrecision;  // a whole number: rare, and the full length is safe
    }
    return std::min(exactPrecision, 17 + static_cast<int>(std::ceil(-k * digitsPerFive)));
}

namespace {

// The magnitude with `count` significant digits, rounded to the nearest by the C library.
Decimal printed(double magnitude, int count) {
    char text[exactPrecision + 16];
    std::snprintf(text, sizeof text, "%.*e", count - 1, magnitude);
    Decimal number;
    const char* c = text;
    for (; *c != 'e' && *c != '\0'; ++c) {
        if (*c >= '0' && *c <= '9') {
            number.digits += *c;
        }
    }
    number.exponent = *c == 'e' ? std::atoi(c + 1) : 0;
    stripTrailingZeros(number);
    return number;
}

int digitCount(std::uint64_t n) {
    int count = 1;
    for (; n >= 10; n /= 10) {
        ++count;
    }
    return count;
}

}  // namespace

Decimal exactDecimal(double magnitude) {
    if (!(magnitude > 0)) {
        return {};
    }
    return printed(magnitude, exactDigitsAtMost(magnitude));
}

// Halves can only come up when the exact expansion has one digit more than is kept. A value
// with a longer expansion rounds the same either way, and the C library's own rounding of a
// few digits is much cheaper than printing all of them.
Decimal roundedDecimal(double magnitude, int significant) {
    if (!(magnitude > 0)) {
        return {};
    }
    int exponent = 0;
    double fraction = std::frexp(magnitude, &exponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int twos = exponent - 53;  // magnitude = mantissa * 2^twos
    if (twos < 0) {
        int shift = std::min(std::countr_zero(mantissa), -twos);
        mantissa >>= shift;
        twos += shift;
    }
    if (twos < 0) {
        // An odd mantissa times 5^n, over 10^n: the digits of the product, which has `fewest`
        // digits or one more.
        int n = -twos;
        int fewest = digitCount(mantissa) + static_cast<int>(std::floor(n * digitsPerFive));
        if (fewest <= significant) {
            return keepDigits(printed(magnitude, fewest + 1), significant);
        }
        if (fewest > significant + 1) {
            return printed(magnitude, significant);
        }
    }
    return keepDigits(exactDecimal(magnitude), significant);
}

Decimal roundToSignificant(const Decimal& number, int count) {
    return keepDigits(number, count);
}

Decimal roundToDecimals(const Decimal& number, int decimals) {
    // The digit at index i stands for 10^(exponent - i).
    return keepDigits(number, number.exponent + decimals + 1);
}
