// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes numericValue: any text reads as a number, never NaN, and as the rules say.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/numeric.h"
#include "fuzz_check.h"

namespace {

bool isSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string withoutBlanks(std::string_view text) {
    std::string kept;
    for (char c : text) {
        if (!isSkipped(c)) {
            kept += c;
        }
    }
    return kept;
}

// A whole text of sign, digits with at most one point and an optional power of ten: the only
// form in which the C library reads exactly what numericValue reads.
bool isPlainDecimal(const std::string& text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < text.size() && (isDigit(text[i]) || (text[i] == '.' && !point)); ++i) {
        point = point || text[i] == '.';
        digits = digits || isDigit(text[i]);
    }
    if (!digits) {
        return false;
    }
    if (i < text.size() && std::string_view("eEdD").find(text[i]) != std::string_view::npos) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const std::size_t first = i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        if (i == first) {
            return false;
        }
    }
    return i == text.size();
}

double libraryValue(std::string text) {
    for (char& c : text) {
        c = c == 'd' ? 'e' : c == 'D' ? 'E' : c;
    }
    return std::strtod(text.c_str(), nullptr);
}

std::string show(double value) {
    return std::to_string(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = numericValue(text);
    require(!std::isnan(value), "NaN");

    const std::string squeezed = withoutBlanks(text);
    if (squeezed.empty() || squeezed[0] != '&') {
        // Blanks count for nothing wherever they stand.
        require(numericValue(squeezed) == value, "blanks changed the value");
        if (isDigit(squeezed[0]) || squeezed[0] == '.') {
            require(numericValue("-" + squeezed) == -value, "a minus sign did not negate");
        }
    } else {
        // &H and &O numbers are whole, and counted as 16 bits up to FFFF.
        require(std::isinf(value) || std::floor(value) == value, "a fraction from &");
        require(value >= -32768.0, "a 16-bit word below -32768");
    }
    if (isPlainDecimal(squeezed)) {
        const double expected = libraryValue(squeezed);
        require(value == expected,
                "read " + show(value) + " where the C library reads " + show(expected));
    }
    return 0;
}
