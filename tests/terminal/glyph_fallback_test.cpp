// SPDX-License-Identifier: GPL-3.0-or-later
// Glyph fallbacks: the line-drawing set for boxes, nearest ASCII for everything else.
#include "terminal/glyph_fallback.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GlyphFallback, GlyphsTheGamePrints) {
    struct Case {
        int code;
        char character;
        bool lineDrawing;
    };
    const Case cases[] = {
        {'A', 'A', false}, {'$', '$', false}, {' ', ' ', false}, {177, 'a', true},
        {179, 'x', true},  {180, 'u', true},  {191, 'k', true},  {192, 'm', true},
        {193, 'v', true},  {194, 'w', true},  {195, 't', true},  {196, 'q', true},
        {197, 'n', true},  {217, 'j', true},  {218, 'l', true},  {224, 'a', false},
        {232, 'F', false}, {234, 'O', false}, {235, 'd', false}, {130, 'e', false},
        {164, 'n', false}, {156, 'L', false}, {205, 'q', true},  {186, 'x', true},
        {201, 'l', true},  {188, 'j', true},  {206, 'n', true},  {0, ' ', false},
        {255, ' ', false}, {127, '^', false}, {24, '^', false},  {16, '>', false},
    };
    for (const auto& c : cases) {
        FallbackGlyph glyph = fallbackGlyph(static_cast<unsigned char>(c.code));
        EXPECT_EQ(glyph.character, c.character) << "case: code " << c.code;
        EXPECT_EQ(glyph.lineDrawing, c.lineDrawing) << "case: code " << c.code;
    }
}

// Never a control code or a byte beyond ASCII, and line drawing only from the VT100 set.
TEST(GlyphFallback, EveryCodeGivesPrintableAscii) {
    const std::string vt100Set = "`afgjklmnopqrstuvwxyz{|}~";
    for (int code = 0; code < 256; ++code) {
        FallbackGlyph glyph = fallbackGlyph(static_cast<unsigned char>(code));
        EXPECT_GE(glyph.character, 0x20) << "case: code " << code;
        EXPECT_LT(glyph.character, 0x7f) << "case: code " << code;
        if (glyph.lineDrawing) {
            EXPECT_NE(vt100Set.find(glyph.character), std::string::npos) << "case: code " << code;
        }
    }
}

// The four tokens stay apart from each other.
TEST(GlyphFallback, TokensStayDistinct) {
    std::string tokens;
    for (int code : {232, 234, 224, 235}) {
        char c = fallbackGlyph(static_cast<unsigned char>(code)).character;
        EXPECT_EQ(tokens.find(c), std::string::npos) << "case: code " << code;
        tokens += c;
    }
}

}  // namespace
