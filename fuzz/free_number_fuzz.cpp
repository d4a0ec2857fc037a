// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the free number format with any single-precision value.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "console/number_format.h"
#include "console/numeric.h"
#include "fuzz_check.h"

namespace {

// Sign, the widest mantissa "1.234567", "E", sign and two digits, and the closing blank.
constexpr std::size_t widest = 1 + 8 + 4 + 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(float)) {
        return 0;
    }
    float value = 0;
    std::memcpy(&value, data, sizeof value);
    const std::string out = formatFreeNumber(value);
    if (!std::isfinite(value)) {
        return 0;
    }
    require(out.size() >= 3 && out.size() <= widest, "a text of " + std::to_string(out.size()));
    require(out.front() == (value < 0 ? '-' : ' '), "the sign of " + out);
    require(out.back() == ' ', "no closing blank in " + out);
    for (std::size_t i = 1; i + 1 < out.size(); ++i) {
        const char c = out[i];
        require((c >= '0' && c <= '9') || c == '.' || c == 'E' || c == '+' || c == '-',
                "a stray character in " + out);
    }
    // Seven significant digits, rounded: within half a unit of the seventh of the value.
    const double shown = numericValue(out);
    const double exact = value;
    require(std::fabs(shown - exact) <= std::fabs(exact) * 5.0000001e-7,
            "shows " + out + " for " + std::to_string(exact));
    return 0;
}
