// SPDX-License-Identifier: GPL-3.0-or-later
// The picture format of printUsing, such as "$###.##".
#include "console/picture.h"

#include <cmath>

#include "console/decimal.h"

namespace {

// The value's decimal expansion is taken to this many digits before it is rounded, so that a
// single-precision amount such as 5.32f prints as 5.32.
constexpr int expansionDigits = 16;

struct Field {
    std::string literal;  // written before the field
    int wholeWidth = 0;   // p
    bool point = false;
    int decimals = 0;  // q
    std::string trailing;
};

Field parsePicture(std::string_view picture) {
    Field field;
    std::size_t i = picture.find('#');
    field.literal = std::string(picture.substr(0, i));
    if (i == std::string_view::npos) {
        return field;
    }
    for (; i < picture.size() && picture[i] == '#'; ++i) {
        ++field.wholeWidth;
    }
    if (i < picture.size() && picture[i] == '.') {
        field.point = true;
        for (++i; i < picture.size() && picture[i] == '#'; ++i) {
            ++field.decimals;
        }
    }
    field.trailing = std::string(picture.substr(i));
    return field;
}

// The digits before the point and the q decimals of a rounded magnitude.
void splitAtPoint(const Decimal& number, int decimals, std::string& whole, std::string& fraction) {
    whole.clear();
    fraction.clear();
    int count = static_cast<int>(number.digits.size());
    auto digitAt = [&](int place) {  // the digit standing for 10^place
        int index = number.exponent - place;
        return index >= 0 && index < count ? number.digits[static_cast<std::size_t>(index)] : '0';
    };
    for (int place = number.exponent; place >= 0; --place) {
        whole += digitAt(place);
    }
    for (int place = -1; place >= -decimals; --place) {
        fraction += digitAt(place);
    }
}

}  // namespace

std::string formatPicture(std::string_view picture, double value) {
    Field field = parsePicture(picture);
    bool negative = value < 0;
    std::string sign = negative ? "-" : "";
    // Infinities and NaN have no digits: they are shown as an overflowing field.
    if (std::isnan(value)) {
        return field.literal + "%NAN" + field.trailing;
    }
    if (std::isinf(value)) {
        return field.literal + "%" + sign + "INF" + field.trailing;
    }
    Decimal rounded =
        roundToDecimals(roundedDecimal(std::fabs(value), expansionDigits), field.decimals);
    std::string whole;
    std::string fraction;
    if (!rounded.digits.empty()) {
        splitAtPoint(rounded, field.decimals, whole, fraction);
    } else {
        fraction.assign(static_cast<std::size_t>(field.decimals), '0');
    }
    std::string decimals = field.point ? std::string(".").append(fraction) : "";
    int k = static_cast<int>(whole.size());
    int s = negative ? 1 : 0;
    int p = field.wholeWidth;
    if (k + s > p) {
        // Any overflow, however large, keeps the same form so that no digit is lost.
        return field.literal + "%" + sign + whole + decimals + field.trailing;
    }
    int z = k == 0 && k + s < p ? 1 : 0;
    std::string blanks(static_cast<std::size_t>(p - k - s - z), ' ');
    return field.literal + blanks + sign + (z == 1 ? "0" : whole) + decimals + field.trailing;
}
