// SPDX-License-Identifier: GPL-3.0-or-later
// Terminfo text without its delays.
#include "terminal/terminfo_padding.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminfoPadding, DelaysAreLeftOut) {
    struct Case {
        const char* name;
        const char* text;
        const char* bytes;
    };
    const Case cases[] = {
        {"no delay", "\x1b[H", "\x1b[H"},
        {"vt100's clear", "\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"},
        {"in the middle", "a$<5>b", "ab"},
        {"tenths, proportional, mandatory", "a$<2.5*/>b", "ab"},
        {"two delays", "$<1>a$<2>", "a"},
        {"a dollar alone stays", "a$b", "a$b"},
        {"no digits: not a delay", "$<>", "$<>"},
        {"unclosed: not a delay", "$<5", "$<5"},
        {"other text in it: not a delay", "$<5x>", "$<5x>"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        std::string bytes = "before:";
        appendWithoutPadding(bytes, c.text);
        EXPECT_EQ(bytes, std::string("before:") + c.bytes) << "case: " << c.name;
    }
}

}  // namespace
