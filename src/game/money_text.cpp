// SPDX-License-Identifier: GPL-3.0-or-later
// Amounts and seconds as the lesson's results write them, the same in every locale.
#include "game/money_text.h"

#include <cmath>

namespace {

// The whole part, a point, then `places` digits of the fraction.
std::string fixedText(long long scaled, int places) {
    const bool negative = scaled < 0;
    const auto bits = static_cast<unsigned long long>(scaled);
    const unsigned long long magnitude = negative ? 0ULL - bits : bits;
    unsigned long long unit = 1;
    for (int i = 0; i < places; ++i) {
        unit *= 10;
    }
    std::string fraction = std::to_string(magnitude % unit);
    fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
    return (negative ? "-" : "") + std::to_string(magnitude / unit) + "." + fraction;
}

}  // namespace

std::string dollarsText(int cents) {
    return fixedText(cents, 2);
}

std::string tenthsText(double seconds) {
    return fixedText(std::llround(seconds * 10), 1);
}
