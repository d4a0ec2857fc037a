// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of terminfo texts read once as plain numbers, and filled in without terminfo.
#include "terminal/number_template.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NumberTemplate, FillsTheCommonForms) {
    struct Case {
        const char* name;
        std::string text;
        int first;
        int second;
        std::string expected;
    };
    const Case cases[] = {
        {"cup with %i", "\x1b[%i%p1%d;%p2%dH", 4, 9, "\x1b[5;10H"},
        {"cup at the top left", "\x1b[%i%p1%d;%p2%dH", 0, 0, "\x1b[1;1H"},
        {"cup at the bottom right", "\x1b[%i%p1%d;%p2%dH", 24, 79, "\x1b[25;80H"},
        {"cup, columns first", "\x1b[%i%p2%d;%p1%dH", 4, 9, "\x1b[10;5H"},
        {"cup with a delay", "\x1b[%i%p1%d;%p2%dH$<5>", 1, 2, "\x1b[2;3H"},
        {"hpa", "\x1b[%i%p1%dG", 39, 0, "\x1b[40G"},
        {"cuf without %i", "\x1b[%p1%dC", 12, 0, "\x1b[12C"},
        {"ech of many", "\x1b[%p1%dX", 1000, 0, "\x1b[1000X"},
        {"a percent sign", "%%%p1%d%%", 7, 0, "%7%"},
        {"no parameter at all", "\x1b[H", 3, 4, "\x1b[H"},
        {"the same parameter twice", "%p1%d,%p1%d", 6, 0, "6,6"},
    };
    for (const Case& c : cases) {
        auto form = readNumberTemplate(c.text);
        ASSERT_TRUE(form) << "case: " << c.name;
        EXPECT_EQ(fillNumbers(*form, c.first, c.second), c.expected) << "case: " << c.name;
    }
}

TEST(NumberTemplate, LeavesEveryOtherFormToTerminfo) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"a fixed width", "\x1b[%i%p1%02d;%p2%02dH"},
        {"a character", "\x1b=%p1%' '%+%c%p2%' '%+%c"},
        {"a condition, as setaf has", "\x1b[%?%p1%{8}%<%t3%p1%d%e38;5;%p1%d%;m"},
        {"a third parameter", "%p3%d"},
        {"%i after a number", "%p1%d;%i%p2%d"},
        {"a lone percent at the end", "\x1b[%p1%d%"},
        {"a push without a print", "%p1"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(readNumberTemplate(c.text).has_value()) << "case: " << c.name;
    }
}

}  // namespace
