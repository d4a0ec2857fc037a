// Fuzzes the picture format: the game's pictures and any other, with any double.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "console/numeric.h"
#include "console/picture.h"
#include "fuzz_check.h"

namespace {

constexpr std::string_view gamePictures[] = {"$###.##", "$#.##", "$##.##", "##", "#"};

struct Field {
    std::size_t literal = 0;  // characters before the first "#"
    int whole = 0;            // p
    bool point = false;
    int decimals = 0;    // q
    bool plain = false;  // nothing follows the field
};

Field fieldOf(std::string_view picture) {
    Field field;
    field.literal = std::min(picture.find('#'), picture.size());
    std::size_t i = field.literal;
    for (; i < picture.size() && picture[i] == '#'; ++i) {
        ++field.whole;
    }
    if (i < picture.size() && picture[i] == '.') {
        field.point = true;
        for (++i; i < picture.size() && picture[i] == '#'; ++i) {
            ++field.decimals;
        }
    }
    field.plain = field.whole > 0 && i == picture.size();
    return field;
}

// The game's pictures hold one field after a literal; its digits must read back as the value,
// rounded to the field's decimals.
void checkField(std::string_view picture, double value, const std::string& out) {
    const Field field = fieldOf(picture);
    const std::string text = out.substr(field.literal);
    const bool overflow = !text.empty() && text[0] == '%';
    const std::string number = overflow ? text.substr(1) : text;
    for (char c : number) {
        require((c >= '0' && c <= '9') || c == '.' || c == '-' || c == ' ',
                "a character outside the field's: " + out);
    }
    const int width = field.whole + (field.point ? 1 + field.decimals : 0);
    if (!overflow) {
        require(static_cast<int>(text.size()) == width, "a field of the wrong width: " + out);
    } else {
        const std::size_t point = number.find('.');
        const std::size_t whole = point == std::string::npos ? number.size() : point;
        require(static_cast<int>(whole) > field.whole, "a % before a number that fits: " + out);
    }
    if (std::fabs(value) > 1e307) {
        return;  // rounded to 16 digits, the largest doubles read back as infinity
    }
    const double shown = numericValue(number);
    const double step = std::pow(10.0, -field.decimals);
    const double allowed = step / 2 * (1 + 1e-9) + std::fabs(value) * 1e-15;
    require(std::fabs(shown - value) <= allowed,
            "shows " + number + " for " + std::to_string(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double) + 1) {
        return 0;
    }
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    data += sizeof value;
    size -= sizeof value;
    // The first byte picks one of the game's pictures; past them, the rest is the picture.
    const std::size_t choice = data[0];
    const std::string_view picture = choice < std::size(gamePictures)
                                         ? gamePictures[choice]
                                         : std::string_view(reinterpret_cast<const char*>(data + 1),
                                                            std::min(size - 1, std::size_t{40}));
    const std::string out = formatPicture(picture, value);
    const Field field = fieldOf(picture);
    require(out.compare(0, field.literal, picture.substr(0, field.literal)) == 0,
            "the literal is not written first");
    if (std::isfinite(value) && field.plain) {
        checkField(picture, value, out);
    }
    return 0;
}
