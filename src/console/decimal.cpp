// Exact decimal digits of a double, and rounding them half away from zero.
#include "console/decimal.h"

#include <cstdio>
#include <cstdlib>

namespace {

// A double's exact expansion never has more significant digits than this.
constexpr int exactPrecision = 780;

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

Decimal exactDecimal(double magnitude) {
    if (!(magnitude > 0)) {
        return {};
    }
    char text[exactPrecision + 16];
    std::snprintf(text, sizeof text, "%.*e", exactPrecision, magnitude);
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

Decimal roundToSignificant(const Decimal& number, int count) {
    return keepDigits(number, count);
}

Decimal roundToDecimals(const Decimal& number, int decimals) {
    // The digit at index i stands for 10^(exponent - i).
    return keepDigits(number, number.exponent + decimals + 1);
}
