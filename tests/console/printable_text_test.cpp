// SPDX-License-Identifier: GPL-3.0-or-later
// Outside text shown safely: printable ASCII kept, everything else '?'.
#include "console/printable_text.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintableText, Cases) {
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"plain", "xterm-256color", "xterm-256color"},
        {"escape sequence", "\x1b]0;title\x07", "?]0;title?"},
        {"UTF-8 bytes", "caf\xc3\xa9", "caf??"},
        {"delete and NUL", std::string("a\x7f\0b", 4), "a??b"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(printableText(c.text), c.shown) << "case: " << c.name;
    }
}

}  // namespace
