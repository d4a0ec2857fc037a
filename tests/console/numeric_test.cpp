// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of numericValue, the reading of a typed number.
#include "console/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

struct NumericCase {
    const char* name;
    std::string text;
    double expected;
};

const NumericCase numericCases[] = {
    {"second point ends the number", "1.5.0", 1.5},
    {"digits after a second point are not read", "1.5.2", 1.5},
    {"two points together", "1..5", 1},
    {"no exponent after a second point", "2.5.1e2", 2.5},
    {"empty text", "", 0},
    {"lone point", ".", 0},
    {"letter", "x", 0},
    {"leading blank and a word", " 50 dollars", 50},
    {"E exponent", "1e2", 100},
    {"capital E with sign", "25E-1", 2.5},
    {"D exponent", "1D3", 1000},
    {"small d exponent", "5d-1", 0.5},
    {"exponent without digits", "7e", 7},
    {"exponent sign without digits", "7e+", 7},
    {"blank inside the digits", "1 2", 12},
    {"tab, line feed and return skipped", "\t1\n2\r3", 123},
    {"blanks around sign and exponent", " - 1 . 5 e 1", -15},
    {"minus", "-5", -5},
    {"plus", "+5", 5},
    {"sign alone", "-", 0},
    {"point first", ".5", 0.5},
    {"point last", "5.", 5},
    {"comma is not a point", "1,5", 1},
    {"exponent with no number", "e5", 0},
    {"hexadecimal", "&H64", 100},
    {"small h", "&h64", 100},
    {"hexadecimal letters", "&Hff", 255},
    {"top of the signed word", "&H7FFF", 32767},
    {"sign bit", "&H8000", -32768},
    {"all bits", "&HFFFF", -1},
    {"past a word", "&H10000", 65536},
    {"blank ends hexadecimal", "&H64 5", 100},
    {"non-digit ends hexadecimal", "&H1G", 1},
    {"H without digits", "&H", 0},
    {"octal", "&O17", 15},
    {"lone ampersand octal", "&17", 15},
    {"octal all bits", "&O177777", -1},
    {"eight is not octal", "&8", 0},
    {"blank before the ampersand", "  &H10", 16},
    {"sign before the ampersand reads nothing", "-&H10", 0},
    {"percent type character", "40000%", 40000},
    {"ampersand type character", "70000&", 70000},
    {"exclamation type character", "1.5!", 1.5},
    {"hash type character", "3#", 3},
    {"at sign type character", "7@", 7},
    {"beyond the double range", "1e999", inf},
    {"beyond the double range, negative", "-1e999", -inf},
    {"exponent too big for any integer", "1e99999999999999999999", inf},
    {"too small for a double", "1e-999", 0},
    {"many digits", std::string(400, '9'), inf},
    {"many zeros after the point", std::string(".").append(400, '0') + "1e400", 0.1},
    {"zeros before a huge exponent", "0e999999", 0},
    {"largest double", "1.7976931348623157e308", std::numeric_limits<double>::max()},
    {"smallest double", "4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
};

TEST(NumericValue, Table) {
    for (const NumericCase& c : numericCases) {
        EXPECT_EQ(numericValue(c.text), c.expected) << "case: " << c.name;
    }
}

// Any text of number-like characters gives a number, never NaN.
TEST(NumericValue, NeverNaN) {
    const std::string alphabet = "0123456789.+-eEdD&HhOo% !#@\t9";
    std::uint32_t seed = 12345;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        int length = static_cast<int>(seed % 24);
        for (int i = 0; i < length; ++i) {
            seed = seed * 1664525u + 1013904223u;
            text += alphabet[(seed >> 16) % alphabet.size()];
        }
        seed = seed * 1664525u + 1013904223u;
        EXPECT_FALSE(std::isnan(numericValue(text))) << "case: " << text;
    }
}

}  // namespace
