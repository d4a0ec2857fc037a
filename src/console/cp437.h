// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437 and Unicode, both ways.
#pragma once

#include <string>
#include <string_view>

// The Unicode form of a code page 437 character; 0 to 31 and 127 as their glyphs, too.
char32_t cp437ToUnicode(unsigned char code);

// The code page 437 code of a Unicode character, or -1 when it has none.
int unicodeToCp437(char32_t character);

// Code page 437 text as UTF-8, each code as the glyph the screen shows for it.
std::string cp437ToUtf8(std::string_view text);
// Unicode text as UTF-8, as the page and a terminal in a UTF-8 locale take it.
std::string utf8Text(std::u32string_view text);
