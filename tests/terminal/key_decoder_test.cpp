// SPDX-License-Identifier: GPL-3.0-or-later
// The key decoder: terminal bytes in, game keys out.
#include "terminal/key_decoder.h"

#include "support/decode_keys.h"
#include "support/watched_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

KeyPress ch(char c) {
    return KeyPress(1, c);
}
KeyPress ext(int scanCode) {
    return extendedKey(scanCode);
}

struct KeysCase {
    const char* name;
    std::string bytes;
    std::vector<KeyPress> keys;
};

void expectKeys(const std::vector<KeysCase>& cases, HighBytes high = HighBytes::Utf8) {
    for (const auto& c : cases) {
        EXPECT_EQ(decodeKeys(c.bytes, high), c.keys) << "case: " << c.name;
    }
}

TEST(KeyDecoder, CharacterKeys) {
    expectKeys({
        {"letter", "a", {ch('a')}},
        {"digits in a row", "123", {ch('1'), ch('2'), ch('3')}},
        {"blank", " ", {ch(' ')}},
        {"tilde", "~", {ch('~')}},
        {"Enter as CR", "\r", {ch(13)}},
        {"Ctrl-Enter as LF", "\n", {ch(10)}},
        {"Tab", "\t", {ch(9)}},
        {"Backspace as DEL", "\x7f", {ch(8)}},
        {"Backspace as BS", "\b", {ch(8)}},
        {"Ctrl-A", "\x01", {ch(1)}},
        {"Ctrl-C", "\x03", {ch(3)}},
        {"Ctrl-Q", "\x11", {ch(17)}},
        {"Ctrl-S", "\x13", {ch(19)}},
        {"Ctrl-Z", "\x1a", {ch(26)}},
        {"Ctrl-backslash", "\x1c", {ch(28)}},
        {"Ctrl-right-bracket", "\x1d", {ch(29)}},
        {"Ctrl-Space is no key", std::string(1, '\0'), {}},
        {"pasted text", "Ann 5\r", {ch('A'), ch('n'), ch('n'), ch(' '), ch('5'), ch(13)}},
    });
}

TEST(KeyDecoder, TypedUnicodeBecomesCodePage437) {
    expectKeys({
        {"e acute", "\xc3\xa9", {ch(static_cast<char>(130))}},
        {"n tilde", "\xc3\xb1", {ch(static_cast<char>(164))}},
        {"pound", "\xc2\xa3", {ch(static_cast<char>(156))}},
        {"capital C cedilla", "\xc3\x87", {ch(static_cast<char>(128))}},
        {"no-break space", "\xc2\xa0", {ch(static_cast<char>(255))}},
        {"alpha", "\xce\xb1", {ch(static_cast<char>(224))}},
        {"box corner", "\xe2\x94\x8c", {ch(static_cast<char>(218))}},
        {"euro has no code", "\xe2\x82\xac", {}},
        {"emoji has no code", "\xf0\x9f\x98\x80", {}},
        {"C1 control is dropped", "\xc2\x9b", {}},
        {"between others",
         "a\xe2\x82\xac"
         "b",
         {ch('a'), ch('b')}},
    });
}

TEST(KeyDecoder, InvalidUtf8IsDropped) {
    expectKeys({
        {"lone continuation",
         "\x80"
         "a",
         {ch('a')}},
        {"overlong slash",
         "\xc0\xaf"
         "a",
         {ch('a')}},
        {"overlong three bytes",
         "\xe0\x80\xaf"
         "a",
         {ch('a')}},
        {"surrogate",
         "\xed\xa0\x80"
         "a",
         {ch('a')}},
        {"beyond U+10FFFF",
         "\xf4\x90\x80\x80"
         "a",
         {ch('a')}},
        {"byte FF",
         "\xff"
         "a",
         {ch('a')}},
        {"lead cut by a letter",
         "\xc3"
         "a",
         {ch('a')}},
        {"lone lead", "\xc3", {}},
        {"byte F8, a meta x where UTF-8 has no meta bit", "\xf8", {}},
        {"a letter with the meta bit that would begin UTF-8", "\xe1", {}},
        {"lead cut by Enter", "\xc3\r", {ch(13)}},
        {"lead cut by Esc", "\xe2\x94\x1b[A", {ext(scan::up)}},
        {"truncated at the end", "a\xe2\x94", {ch('a')}},
    });
}

TEST(KeyDecoder, EscapeAndAlt) {
    expectKeys({
        {"lone Esc", "\x1b", {ch(27)}},
        {"two Escs are Esc twice", "\x1b\x1b", {ch(27), ch(27)}},
        {"three Escs", "\x1b\x1b\x1b", {ch(27), ch(27), ch(27)}},
        {"Alt-x",
         "\x1b"
         "x",
         {ext(45)}},
        {"Alt-x then y",
         "\x1b"
         "xy",
         {ext(45), ch('y')}},
        {"Esc then Enter", "\x1b\r", {ch(27), ch(13)}},
        {"Esc then Backspace", "\x1b\x7f", {ch(27), ch(8)}},
        {"Esc then Tab", "\x1b\t", {ch(27), ch(9)}},
        {"Esc then Ctrl-Space", std::string("\x1b\0", 2), {ch(27)}},
        {"Esc, Ctrl-C and x that waited behind a paste",
         "\x1b\x03"
         "x",
         {ch(27), ch(3), ch('x')}},
        {"Alt-e-acute", "\x1b\xc3\xa9", {}},
        {"rxvt Alt-Up", "\x1b\x1b[A", {}},
        {"rxvt Alt-Up SS3", "\x1b\x1bOA", {}},
        {"Esc then Alt-x",
         "\x1b\x1b"
         "x",
         {ch(27), ext(45)}},
        {"Esc then Alt-O alone", "\x1b\x1bO", {ch(27), ext(24)}},
        {"Alt-comma has no code", "\x1b,", {}},
    });
}

// Alt with a letter or digit gives code 0 and the PC's Alt scan code, whichever way the
// terminal sends it: Esc first, or the meta bit.
TEST(KeyDecoder, AltWithALetterOrDigit) {
    expectKeys({
        {"Alt-Q, first of the top row", "\x1bq", {ext(16)}},
        {"Alt-P, last of the top row, alone", "\x1bp", {ext(25)}},
        {"Alt-A",
         "\x1b"
         "a",
         {ext(30)}},
        {"Alt-L", "\x1bl", {ext(38)}},
        {"Alt-Z", "\x1bz", {ext(44)}},
        {"Alt-M", "\x1bm", {ext(50)}},
        {"Alt-1",
         "\x1b"
         "1",
         {ext(120)}},
        {"Alt-9",
         "\x1b"
         "9",
         {ext(128)}},
        {"Alt-0",
         "\x1b"
         "0",
         {ext(129)}},
        {"Alt-Shift-a is Alt-A",
         "\x1b"
         "A",
         {ext(30)}},
        {"Alt-Shift-o alone", "\x1bO", {ext(24)}},
        {"Alt-Shift-p alone", "\x1bP", {ext(25)}},
        {"Alt-Shift-x alone", "\x1bX", {ext(45)}},
        {"SS3 still wins over Alt-O", "\x1bOA", {ext(scan::up)}},
        {"two Alt keys", "\x1bq\x1bw", {ext(16), ext(17)}},
    });
}

// In an 8-bit locale the meta bit is Alt: every byte above 127 stands alone.
TEST(KeyDecoder, MetaBitInAnEightBitLocale) {
    expectKeys(
        {
            {"a digit", "\xb1", {ext(120)}},
            {"x, which no UTF-8 begins with", "\xf8", {ext(45)}},
            {"a letter that would begin UTF-8", "\xe1", {ext(30)}},
            {"a letter that would begin UTF-8, then a plain key",
             "\xe1"
             "b",
             {ext(30), ch('b')}},
            {"twice", "\xe1\xe2", {ext(30), ext(48)}},
            {"what would be UTF-8 is Alt-C, then Alt with a sign", "\xc3\xa1", {ext(46)}},
            {"on a sign has no code", "\xa1", {}},
            {"byte FF has no code", "\xff", {}},
            {"Esc with a high byte", "\x1b\xe1", {}},
            {"Esc, Alt-x still", "\x1bx", {ext(45)}},
        },
        HighBytes::MetaBit);
}

TEST(KeyDecoder, ExtendedKeysInEveryVariant) {
    expectKeys({
        {"Up CSI", "\x1b[A", {ext(scan::up)}},
        {"Down CSI", "\x1b[B", {ext(scan::down)}},
        {"Right CSI", "\x1b[C", {ext(scan::right)}},
        {"Left CSI", "\x1b[D", {ext(scan::left)}},
        {"Up SS3", "\x1bOA", {ext(scan::up)}},
        {"Down SS3", "\x1bOB", {ext(scan::down)}},
        {"Right SS3", "\x1bOC", {ext(scan::right)}},
        {"Left SS3", "\x1bOD", {ext(scan::left)}},
        {"Home CSI H", "\x1b[H", {ext(scan::home)}},
        {"Home SS3 H", "\x1bOH", {ext(scan::home)}},
        {"Home 1~", "\x1b[1~", {ext(scan::home)}},
        {"Home 7~", "\x1b[7~", {ext(scan::home)}},
        {"End CSI F", "\x1b[F", {ext(scan::end)}},
        {"End SS3 F", "\x1bOF", {ext(scan::end)}},
        {"End 4~", "\x1b[4~", {ext(scan::end)}},
        {"End 8~", "\x1b[8~", {ext(scan::end)}},
        {"Insert", "\x1b[2~", {ext(scan::insert)}},
        {"Delete", "\x1b[3~", {ext(scan::del)}},
        {"Page Up", "\x1b[5~", {ext(scan::pageUp)}},
        {"Page Down", "\x1b[6~", {ext(scan::pageDown)}},
        {"F1 SS3", "\x1bOP", {ext(59)}},
        {"F2 SS3", "\x1bOQ", {ext(60)}},
        {"F3 SS3", "\x1bOR", {ext(61)}},
        {"F4 SS3", "\x1bOS", {ext(62)}},
        {"F1 CSI P", "\x1b[P", {ext(59)}},
        {"F1 11~", "\x1b[11~", {ext(59)}},
        {"F4 14~", "\x1b[14~", {ext(62)}},
        {"F5 15~", "\x1b[15~", {ext(63)}},
        {"F6 17~", "\x1b[17~", {ext(64)}},
        {"F7 18~", "\x1b[18~", {ext(65)}},
        {"F8 19~", "\x1b[19~", {ext(66)}},
        {"F9 20~", "\x1b[20~", {ext(67)}},
        {"F10 21~", "\x1b[21~", {ext(68)}},
        {"F11 23~", "\x1b[23~", {ext(133)}},
        {"F12 24~", "\x1b[24~", {ext(134)}},
        {"linux F1", "\x1b[[A", {ext(59)}},
        {"linux F3", "\x1b[[C", {ext(61)}},
        {"linux F5", "\x1b[[E", {ext(63)}},
        {"two keys in one burst", "\x1b[A\x1b[B", {ext(scan::up), ext(scan::down)}},
        {"key then letter", "\x1b[2~x", {ext(scan::insert), ch('x')}},
    });
}

TEST(KeyDecoder, ModifiedKeys) {
    expectKeys({
        {"Ctrl-Left xterm", "\x1b[1;5D", {ext(scan::ctrlLeft)}},
        {"Ctrl-Right xterm", "\x1b[1;5C", {ext(scan::ctrlRight)}},
        {"Ctrl-End xterm", "\x1b[1;5F", {ext(scan::ctrlEnd)}},
        {"Ctrl-End tilde", "\x1b[4;5~", {ext(scan::ctrlEnd)}},
        {"Ctrl-End rxvt", "\x1b[8^", {ext(scan::ctrlEnd)}},
        {"Ctrl-Left older xterm", "\x1b[5D", {ext(scan::ctrlLeft)}},
        {"Ctrl-Left SS3 with modifier", "\x1bO5D", {ext(scan::ctrlLeft)}},
        {"Ctrl-Left rxvt", "\x1bOd", {ext(scan::ctrlLeft)}},
        {"Ctrl-Right rxvt", "\x1bOc", {ext(scan::ctrlRight)}},
        {"plain modifier 1", "\x1b[1;1A", {ext(scan::up)}},
        {"Ctrl-Up has no code", "\x1b[1;5A", {}},
        {"Shift-Left has no code", "\x1b[1;2D", {}},
        {"Alt-Left has no code", "\x1b[1;3D", {}},
        {"Shift-F1 has no code", "\x1b[1;2P", {}},
        {"Ctrl-Delete has no code", "\x1b[3;5~", {}},
        {"rxvt Shift-Delete", "\x1b[3$", {}},
        {"rxvt Ctrl-Shift-Delete", "\x1b[3@", {}},
        {"rxvt Shift-Up", "\x1b[a", {}},
        {"Shift-Tab", "\x1b[Z", {}},
    });
}

TEST(KeyDecoder, KeypadInApplicationMode) {
    expectKeys({
        {"keypad Enter", "\x1bOM", {ch(13)}},
        {"keypad 0", "\x1bOp", {ch('0')}},
        {"keypad 9", "\x1bOy", {ch('9')}},
        {"keypad point", "\x1bOn", {ch('.')}},
        {"keypad minus", "\x1bOm", {ch('-')}},
        {"keypad 5 without Num Lock", "\x1b[E", {}},
    });
}

TEST(KeyDecoder, UnknownSequencesAreConsumedWhole) {
    expectKeys({
        {"unknown tilde number", "\x1b[99~x", {ch('x')}},
        {"unknown final", "\x1b[1;5Xx", {ch('x')}},
        {"many parameters", "\x1b[1;2;3;4Ax", {ch('x')}},
        {"huge parameter", "\x1b[99999999999999999999~x", {ch('x')}},
        {"private marker", "\x1b[?1;2cx", {ch('x')}},
        {"SGR mouse", "\x1b[<0;10;5Mx", {ch('x')}},
        {"X10 mouse", "\x1b[M !!x", {ch('x')}},
        {"intermediate byte", "\x1b[1 qx", {ch('x')}},
        {"sub-parameters", "\x1b[1:5Dx", {ch('x')}},
        {"focus in", "\x1b[Ix", {ch('x')}},
        {"bracketed paste marks", "\x1b[200~ab\x1b[201~", {ch('a'), ch('b')}},
        {"unknown SS3", "\x1bOzx", {ch('x')}},
        {"linux unknown", "\x1b[[Zx", {ch('x')}},
        {"SS3 keypad with modifier", "\x1bO5px", {ch('x')}},
    });
}

TEST(KeyDecoder, StringReportsAreConsumedWhole) {
    expectKeys({
        {"OSC ended by BEL", "\x1b]11;rgb:0000/0000/0000\x07x", {ch('x')}},
        {"OSC ended by ST", "\x1b]0;title\x1b\\x", {ch('x')}},
        {"DCS", "\x1bP1$r0m\x1b\\x", {ch('x')}},
        {"APC", "\x1b_Gi=1;OK\x1b\\x", {ch('x')}},
        {"PM", "\x1b^note\x1b\\x", {ch('x')}},
        {"SOS", "\x1bXtext\x1b\\x", {ch('x')}},
        {"broken off by a new sequence", "\x1b]0;ab\x1b[Ax", {ext(scan::up), ch('x')}},
        {"cancelled by CAN", "\x1b]0;ab\x18x", {ch('x')}},
        {"cancelled by SUB", "\x1bPab\x1ax", {ch('x')}},
        {"unterminated at the end", "\x1b]0;ab", {}},
        {"Alt-P alone begins no string", "\x1bP", {ext(25)}},
    });
}

TEST(KeyDecoder, TruncatedSequencesAreDroppedWhole) {
    expectKeys({
        {"CSI alone", "\x1b[", {}},
        {"CSI with parameters", "\x1b[1;5", {}},
        {"SS3 alone is Alt-O", "\x1bO", {ext(24)}},
        {"linux prefix", "\x1b[[", {}},
        {"mouse report cut", "\x1b[M !", {}},
        {"CSI cut by a control", "\x1b[1\r", {ch(13)}},
        {"CSI cut by Esc", "\x1b[1\x1b[B", {ext(scan::down)}},
        {"SS3 cut by a control", "\x1bO\t", {ch(9)}},
        {"CSI cut by a high byte", "\x1b[2\xc3\xa9", {ch(static_cast<char>(130))}},
    });
}

// Nothing but a key of the game ever comes out, whatever the bytes.
TEST(KeyDecoder, EveryTwoAndThreeByteInputGivesOnlyGameKeys) {
    auto isGameKey = [](const KeyPress& key) {
        if (key.size() == 1) {
            return key[0] != '\0';
        }
        return isKnownExtendedKey(key) && key[1] != '\0';
    };
    const std::string prefixes[] = {"", "\x1b", "\x1b[", "\x1bO", "\x1b[1;", "\xe2"};
    for (HighBytes high : {HighBytes::Utf8, HighBytes::MetaBit}) {
        for (const auto& prefix : prefixes) {
            for (int a = 0; a < 256; ++a) {
                for (int b : {0, 0x1b, int{'['}, int{'A'}, int{'~'}, 0x80, 0xa9, 0xff}) {
                    std::string bytes = prefix + static_cast<char>(a) + static_cast<char>(b);
                    for (const auto& key : decodeKeys(bytes, high)) {
                        ASSERT_TRUE(isGameKey(key))
                            << "case: bytes " << testing::PrintToString(bytes) << " meta bit "
                            << (high == HighBytes::MetaBit);
                    }
                }
            }
        }
    }
}

TEST(KeyDecoder, PrefixesOfSequencesWaitForMore) {
    const char* sequences[] = {"\x1b[1;5D",  "\x1b[24~",     "\x1bOP",
                               "\x1b[[A",    "\xe2\x94\x8c", "\xf0\x9f\x98\x80",
                               "\x1b\x1b[A", "\x1b[M !!",    "\x1b]0;t\x1b\\"};
    for (std::string sequence : sequences) {
        for (std::size_t length = 1; length < sequence.size(); ++length) {
            DecodedInput decoded = decodeKey(sequence.substr(0, length), MoreInput::MayCome);
            EXPECT_EQ(decoded.status, DecodeStatus::Incomplete)
                << "case: " << testing::PrintToString(sequence) << " cut at " << length;
        }
        DecodedInput whole = decodeKey(sequence, MoreInput::MayCome);
        EXPECT_NE(whole.status, DecodeStatus::Incomplete)
            << "case: " << testing::PrintToString(sequence);
        EXPECT_EQ(whole.length, sequence.size()) << "case: " << testing::PrintToString(sequence);
    }
}

TEST(KeyDecoder, WithNoMoreForNowWhatIsThereIsTaken) {
    struct Case {
        const char* name;
        std::string bytes;
        DecodeStatus status;
        std::size_t length;
        KeyPress key;
    };
    const Case cases[] = {
        {"lone Esc", "\x1b", DecodeStatus::Key, 1, ch(27)},
        {"unfinished CSI", "\x1b[1;", DecodeStatus::Dropped, 4, {}},
        {"unfinished UTF-8", "\xe2\x94", DecodeStatus::Dropped, 2, {}},
        {"complete key", "\x1b[A", DecodeStatus::Key, 3, ext(scan::up)},
        {"empty", "", DecodeStatus::Incomplete, 0, {}},
    };
    for (const auto& c : cases) {
        DecodedInput decoded = decodeKey(c.bytes, MoreInput::NoneForNow);
        EXPECT_EQ(decoded.status, c.status) << "case: " << c.name;
        EXPECT_EQ(decoded.length, c.length) << "case: " << c.name;
        EXPECT_EQ(decoded.key, c.key) << "case: " << c.name;
    }
}

}  // namespace
