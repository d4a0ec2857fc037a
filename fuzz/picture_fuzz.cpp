// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the picture format: the game's pictures and others built from literal characters and
// one field, with any double.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "console/numeric.h"
#include "console/picture.h"
#include "fuzz_check.h"

namespace {

struct Picture {
    std::string literal;  // written before the field
    int whole = 1;        // p
    bool point = false;
    int decimals = 0;  // q

    std::string text() const {
        return literal + std::string(static_cast<std::size_t>(whole), '#') +
               (point ? "." + std::string(static_cast<std::size_t>(decimals), '#') : "");
    }
};

const Picture gamePictures[] = {
    {"$", 3, true, 2}, {"$", 1, true, 2}, {"$", 2, true, 2}, {"", 2, false, 0}, {"", 1, false, 0},
};

// Three bytes give the field; up to 7 more the literal, where a "#" would start the field.
Picture pictureOf(const std::uint8_t* bytes, std::size_t size) {
    if (bytes[0] < std::size(gamePictures)) {
        return gamePictures[bytes[0]];
    }
    Picture picture;
    picture.whole = 1 + bytes[1] % 20;
    picture.point = (bytes[2] & 1) != 0;
    picture.decimals = picture.point ? (bytes[2] >> 1) % 20 : 0;
    for (std::size_t i = 3; i < std::min<std::size_t>(size, 10); ++i) {
        picture.literal += bytes[i] == '#' ? '$' : static_cast<char>(bytes[i]);
    }
    return picture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double) + 3) {
        return 0;
    }
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    const Picture picture = pictureOf(data + sizeof value, size - sizeof value);
    const std::string out = formatPicture(picture.text(), value);

    require(out.compare(0, picture.literal.size(), picture.literal) == 0,
            "the literal is not written first: " + out);
    if (!std::isfinite(value)) {
        return 0;
    }
    const std::string field = out.substr(picture.literal.size());
    const bool overflow = !field.empty() && field[0] == '%';
    const std::string number = overflow ? field.substr(1) : field;
    for (char c : number) {
        require((c >= '0' && c <= '9') || c == '.' || c == '-' || c == ' ',
                "a character outside the field's: " + out);
    }
    const int width = picture.whole + (picture.point ? 1 + picture.decimals : 0);
    if (overflow) {
        const std::size_t whole = std::min(number.find('.'), number.size());
        require(static_cast<int>(whole) > picture.whole, "a % before a number that fits: " + out);
    } else {
        require(static_cast<int>(field.size()) == width, "a field of the wrong width: " + out);
    }
    if (std::fabs(value) > 1e307) {
        return 0;  // rounded to 16 digits, the largest doubles read back as infinity
    }
    // The digits read back as the value rounded to the field's decimals.
    const double shown = numericValue(number);
    const double step = std::pow(10.0, -picture.decimals);
    const double allowed = step / 2 * (1 + 1e-9) + std::fabs(value) * 1e-15;
    require(std::fabs(shown - value) <= allowed,
            "shows " + number + " for " + std::to_string(value));
    return 0;
}
