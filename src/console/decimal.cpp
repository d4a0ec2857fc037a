// SPDX-License-Identifier: GPL-3.0-or-later
// Exact decimal digits of a double, rounding them half away from zero, and the double nearest
// a decimal.
#include "console/decimal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "console/whole_number.h"

namespace {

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

namespace {

// The double nearest (high + a fraction that is more than nothing where `inexact`) * 2^twos,
// halves to even, below the smallest normal as a subnormal, beyond the largest as infinity.
double nearestDouble(std::uint64_t high, int twos, bool inexact) {
    if (high == 0) {
        return 0;
    }
    constexpr int mantissaBits = 53;
    constexpr int lowestTwos = -1074;  // the weight of a subnormal's last bit
    int dropped =
        std::max(static_cast<int>(std::bit_width(high)) - mantissaBits, lowestTwos - twos);
    if (dropped <= 0) {
        return std::ldexp(static_cast<double>(high), twos);
    }
    if (dropped > 64) {
        return 0;  // below half the smallest subnormal
    }
    std::uint64_t kept = dropped == 64 ? 0 : high >> dropped;
    std::uint64_t rest = dropped == 64 ? high : high & ((std::uint64_t{1} << dropped) - 1);
    std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    if (rest > half || (rest == half && (inexact || (kept & 1) != 0))) {
        ++kept;
    }
    return std::ldexp(static_cast<double>(kept), twos + dropped);
}

}  // namespace

// The digits of m * 2^k: for k < 0 they are those of m * 5^-k, over 10^-k.
Decimal exactDecimal(double magnitude) {
    if (!(magnitude > 0)) {
        return {};
    }
    int exponent = 0;
    double fraction = std::frexp(magnitude, &exponent);
    WholeNumber whole = wholeOf(static_cast<std::uint64_t>(std::ldexp(fraction, 53)));
    int twos = exponent - 53;
    int tens = 0;
    if (twos < 0) {
        multiplyByPower(whole, 5, -twos);
        tens = twos;
    } else {
        shiftLeft(whole, twos);
    }
    Decimal number{decimalDigits(whole), 0};
    number.exponent = static_cast<int>(number.digits.size()) - 1 + tens;
    stripTrailingZeros(number);
    return number;
}

Decimal roundedDecimal(double magnitude, int significant) {
    return keepDigits(exactDecimal(magnitude), significant);
}

double nearestToDecimal(std::string_view digits, int power) {
    // A halfway point between two doubles has under 800 significant digits, so a longer text
    // rounds as its first 800 digits with a 1 after them for any others that are not 0.
    constexpr std::size_t mostDigits = 800;
    std::string shortened;
    if (digits.size() > mostDigits) {
        std::string_view rest = digits.substr(mostDigits);
        bool more = rest.find_first_not_of('0') != std::string_view::npos;
        shortened = std::string(digits.substr(0, mostDigits)) + (more ? "1" : "");
        power += static_cast<int>(digits.size() - shortened.size());
        digits = shortened;
    }
    WholeNumber number;
    for (char digit : digits) {
        multiplyAdd(number, 10, static_cast<std::uint32_t>(digit - '0'));
    }
    if (number.limbs.empty()) {
        return 0;
    }
    if (power >= 0) {
        multiplyByPower(number, 10, power);
        // The top 64 bits, and whether any below them is set.
        int below = std::max(0, bitLength(number) - 64);
        std::uint64_t high = 0;
        bool inexact = false;
        for (int bit = 0; bit < bitLength(number); ++bit) {
            bool set = (number.limbs[static_cast<std::size_t>(bit / 32)] >> (bit % 32) & 1) != 0;
            if (bit < below) {
                inexact = inexact || set;
            } else if (set) {
                high |= std::uint64_t{1} << (bit - below);
            }
        }
        return nearestDouble(high, below, inexact);
    }
    // number / 10^q = number / (5^q * 2^q): 64 bits of the quotient by 5^q, by long division,
    // and whether anything remains.
    int q = -power;
    WholeNumber divisor = wholeOf(1);
    multiplyByPower(divisor, 5, q);
    int shift = bitLength(divisor) - bitLength(number) + 63;
    if (shift >= 0) {
        shiftLeft(number, shift);
    } else {
        shiftLeft(divisor, -shift);
    }
    std::uint64_t quotient = 0;
    for (int bit = 63; bit >= 0; --bit) {
        WholeNumber part = divisor;
        shiftLeft(part, bit);
        if (compare(number, part) >= 0) {
            subtract(number, part);
            quotient |= std::uint64_t{1} << bit;
        }
    }
    return nearestDouble(quotient, -shift - q, !number.limbs.empty());
}

Decimal roundToSignificant(const Decimal& number, int count) {
    return keepDigits(number, count);
}

Decimal roundToDecimals(const Decimal& number, int decimals) {
    // The digit at index i stands for 10^(exponent - i).
    return keepDigits(number, number.exponent + decimals + 1);
}
