// SPDX-License-Identifier: GPL-3.0-or-later
// What stands in for a code page 437 glyph on a terminal that cannot show it in Unicode.
#include "terminal/glyph_fallback.h"

#include <string_view>

namespace {

// Codes 0 to 31: smileys, card suits, notes, arrows.
constexpr std::string_view lowGlyphs = " oov****#o#mfdd*><|!PS_|^v><L-^v";

// Codes 128 to 175: accented letters, currency, fractions, quotes.
constexpr std::string_view accentedGlyphs = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--%%!<>";

// Line-drawing letters for codes 176 to 218: shades, then single, double and mixed boxes.
constexpr std::string_view boxGlyphs = "aaaxuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";

// Codes 219 to 255: blocks, Greek letters, mathematical signs.
constexpr std::string_view symbolGlyphs = "#####asGpSsutFOOd8fen=+><()/~o..vn2# ";

constexpr int accentedStart = 128;
constexpr int boxStart = 176;
constexpr int symbolStart = 219;
static_assert(lowGlyphs.size() == 32);
static_assert(accentedStart + accentedGlyphs.size() == boxStart);
static_assert(boxStart + boxGlyphs.size() == symbolStart);
static_assert(symbolStart + symbolGlyphs.size() == 256);

}  // namespace

FallbackGlyph fallbackGlyph(unsigned char code) {
    if (code < lowGlyphs.size()) {
        return {lowGlyphs[code], false};
    }
    if (code < 127) {
        return {static_cast<char>(code), false};
    }
    if (code == 127) {  // the house
        return {'^', false};
    }
    if (code < boxStart) {
        return {accentedGlyphs[code - accentedStart], false};
    }
    if (code < symbolStart) {
        return {boxGlyphs[code - boxStart], true};
    }
    return {symbolGlyphs[code - symbolStart], false};
}
