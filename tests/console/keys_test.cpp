// SPDX-License-Identifier: GPL-3.0-or-later
// Alt with a letter or digit: the PC's scan code for each, and nothing for the rest.
#include "console/keys.h"

#include <gtest/gtest.h>

namespace {

TEST(AltScanCode, ByThePlaceOnTheKeyboard) {
    struct Case {
        const char* name;
        char32_t key;
        std::optional<int> code;
    };
    const Case cases[] = {
        {"first of the top row", U'q', 16},
        {"last of the top row", U'p', 25},
        {"first of the home row", U'a', 30},
        {"last of the home row", U'l', 38},
        {"first of the bottom row", U'z', 44},
        {"last of the bottom row", U'm', 50},
        {"digit 1", U'1', 120},
        {"digit 9", U'9', 128},
        {"digit 0 comes last", U'0', 129},
        {"Shift changes nothing", U'Q', 16},
        {"Shift-M", U'M', 50},
        {"a sign", U',', std::nullopt},
        {"a space", U' ', std::nullopt},
        {"NUL", U'\0', std::nullopt},
        {"an accented letter", U'\u00e9', std::nullopt},
        {"a letter past ASCII whose low byte is q", char32_t{0x171}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(altScanCode(c.key), c.code) << "case: " << c.name;
    }
}

}  // namespace
