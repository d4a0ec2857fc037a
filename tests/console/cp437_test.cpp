// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the code page 437 mapping both ways.
#include "console/cp437.h"

#include <gtest/gtest.h>

namespace {

struct GlyphCase {
    const char* name;
    unsigned char code;
    char32_t unicode;
};

const GlyphCase glyphCases[] = {
    {"blank", 32, U' '},        {"letter", 'A', U'A'},
    {"smiley", 1, U'\u263A'},   {"bell glyph", 7, U'\u2022'},
    {"house", 127, U'\u2302'},  {"C cedilla", 128, U'\u00C7'},
    {"shade", 177, U'\u2592'},  {"vertical", 179, U'\u2502'},
    {"corner", 218, U'\u250C'}, {"alpha", 224, U'\u03B1'},
    {"Phi", 232, U'\u03A6'},    {"Omega", 234, U'\u03A9'},
    {"delta", 235, U'\u03B4'},  {"no-break space", 255, U'\u00A0'},
};

TEST(Cp437, GlyphTable) {
    for (const GlyphCase& c : glyphCases) {
        EXPECT_EQ(cp437ToUnicode(c.code), c.unicode) << "case: " << c.name;
    }
}

TEST(Cp437, EveryPrintableCodeComesBack) {
    for (int code = 32; code < 256; ++code) {
        if (code == 127) {
            continue;  // the house glyph is shown, never typed
        }
        EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<unsigned char>(code))), code)
            << "case: code " << code;
    }
}

TEST(Cp437, CharactersOutsideTheCodePageHaveNoCode) {
    EXPECT_EQ(unicodeToCp437(U'\u20AC'), -1);  // euro sign
    EXPECT_EQ(unicodeToCp437(U'\u263A'), -1);  // the glyph of code 1 is not typed as 1
    EXPECT_EQ(unicodeToCp437(U'\x7F'), -1);
}

}  // namespace
