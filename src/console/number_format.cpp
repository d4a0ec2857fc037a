// SPDX-License-Identifier: GPL-3.0-or-later
// The free number format of printNumber: sign or blank, the number, a blank.
#include "console/number_format.h"

#include <cmath>
#include <cstdlib>

#include "console/decimal.h"

namespace {

constexpr int significantDigits = 7;

// D times 10^e written out without an exponent.
std::string plainNumber(const std::string& digits, int e) {
    if (digits.empty()) {
        return "0";
    }
    int d = static_cast<int>(digits.size());
    if (e >= 0) {
        return digits + std::string(static_cast<std::size_t>(e), '0');
    }
    int whole = d + e;  // digits before the point
    std::string text = digits;
    if (whole > 0) {
        text.insert(static_cast<std::size_t>(whole), 1, '.');
    } else {
        text.insert(0, static_cast<std::size_t>(1 - whole), '0');
        text[0] = '.';
    }
    return text;
}

std::string exponentNumber(const std::string& digits, int power) {
    std::string text = digits;
    if (digits.size() > 1) {
        text.insert(1, 1, '.');
    }
    std::string magnitude = std::to_string(std::abs(power));
    if (magnitude.size() < 2) {
        magnitude.insert(magnitude.begin(), '0');
    }
    return text + "E" + (power < 0 ? "-" : "+") + magnitude;
}

}  // namespace

std::string formatFreeNumber(float value) {
    std::string sign = std::signbit(value) && value != 0 ? "-" : " ";
    // Infinities and NaN have no digits; they are never printed by the game, but must not
    // break the formatting.
    if (std::isnan(value)) {
        return " NAN ";
    }
    if (std::isinf(value)) {
        return sign + "INF ";
    }
    Decimal number = roundedDecimal(std::fabs(static_cast<double>(value)), significantDigits);
    int d = number.digits.empty() ? 1 : static_cast<int>(number.digits.size());
    int e = number.exponent - (d - 1);  // the value is D times 10^e
    bool plain = std::abs(e) <= significantDigits && d + e <= significantDigits;
    return sign +
           (plain ? plainNumber(number.digits, e) : exponentNumber(number.digits, e + d - 1)) + " ";
}
