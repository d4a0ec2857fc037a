// SPDX-License-Identifier: GPL-3.0-or-later
// Amounts and seconds as the lesson's results write them.
#include "game/money_text.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

TEST(MoneyText, DollarsWithTwoDecimals) {
    struct Case {
        const char* name;
        int cents;
        const char* text;
    };
    const Case cases[] = {
        {"nothing", 0, "0.00"},    {"a cent", 1, "0.01"},
        {"a dime", 10, "0.10"},    {"under a dollar", 47, "0.47"},
        {"a dollar", 100, "1.00"}, {"the largest total", 8550, "85.50"},
        {"owed", -47, "-0.47"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dollarsText(c.cents), c.text) << "case: " << c.name;
    }
}

TEST(MoneyText, SecondsToOneDecimalInEveryLocale) {
    struct Case {
        const char* name;
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {"none", 0, "0.0"},
        {"a hundredth", 0.01, "0.0"},
        {"half a tenth up", 6.25, "6.3"},
        {"just under", 6.249, "6.2"},
        {"whole", 12, "12.0"},
        {"long", 3599.96, "3600.0"},
    };
    // A locale whose decimal mark is a comma must not turn the CSV's numbers into text.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    for (const Case& c : cases) {
        EXPECT_EQ(tenthsText(c.seconds), c.text) << "case: " << c.name << (comma ? ", de_DE" : "");
    }
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
