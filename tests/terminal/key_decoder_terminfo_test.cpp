// SPDX-License-Identifier: GPL-3.0-or-later
// The key decoder against the key sequences that common terminal types declare in terminfo.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "support/decode_keys.h"
#include "terminal/key_decoder.h"

namespace {

// Undoes terminfo's escapes: \E, ^X, \\ and friends, \nnn octal.
std::string unescapeTerminfo(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '^' && i + 1 < text.size()) {
            char next = text[++i];
            bytes += next == '?' ? '\x7f' : static_cast<char>(next & 0x1f);
        } else if (c == '\\' && i + 1 < text.size()) {
            char next = text[++i];
            if (next == 'E' || next == 'e') {
                bytes += '\x1b';
            } else if (next >= '0' && next <= '7') {
                int value = 0;
                for (int digits = 0;
                     digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7';
                     ++digits, ++i) {
                    value = value * 8 + (text[i] - '0');
                }
                --i;
                bytes += static_cast<char>(value);
            } else {
                const std::map<char, char> named{{'n', '\n'}, {'r', '\r'}, {'t', '\t'},
                                                 {'b', '\b'}, {'f', '\f'}, {'s', ' '}};
                auto found = named.find(next);
                bytes += found != named.end() ? found->second : next;
            }
        } else {
            bytes += c;
        }
    }
    return bytes;
}

// The string capabilities of a terminal type, by name, as infocmp prints them.
std::map<std::string, std::string> keyCapabilities(const std::string& term) {
    std::map<std::string, std::string> capabilities;
    std::string command = "infocmp -1 -x " + term + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return capabilities;
    }
    char line[4096];
    while (fgets(line, sizeof line, pipe) != nullptr) {
        std::string text = line;
        auto equals = text.find('=');
        if (text.empty() || text[0] != '\t' || equals == std::string::npos) {
            continue;
        }
        auto end = text.find_last_of(',');
        std::string name = text.substr(1, equals - 1);
        capabilities[name] = unescapeTerminfo(text.substr(equals + 1, end - equals - 1));
    }
    pclose(pipe);
    return capabilities;
}

TEST(KeyDecoderTerminfo, UnescapesTerminfoText) {
    EXPECT_EQ(unescapeTerminfo("\\E[1;5D"), "\x1b[1;5D");
    EXPECT_EQ(unescapeTerminfo("^?"), "\x7f");
    EXPECT_EQ(unescapeTerminfo("^H"), "\b");
    EXPECT_EQ(unescapeTerminfo("\\177"), "\x7f");
    EXPECT_EQ(unescapeTerminfo("\\,\\\\"), ",\\");
}

TEST(KeyDecoderTerminfo, DeclaredKeysGiveTheirCodes) {
    const std::map<std::string, KeyPress> expected{
        {"kf1", extendedKey(59)},    {"kf2", extendedKey(60)},    {"kf3", extendedKey(61)},
        {"kf4", extendedKey(62)},    {"kf5", extendedKey(63)},    {"kf6", extendedKey(64)},
        {"kf7", extendedKey(65)},    {"kf8", extendedKey(66)},    {"kf9", extendedKey(67)},
        {"kf10", extendedKey(68)},   {"kf11", extendedKey(133)},  {"kf12", extendedKey(134)},
        {"khome", extendedKey(71)},  {"kend", extendedKey(79)},   {"kpp", extendedKey(73)},
        {"knp", extendedKey(81)},    {"kich1", extendedKey(82)},  {"kdch1", extendedKey(83)},
        {"kcuu1", extendedKey(72)},  {"kcud1", extendedKey(80)},  {"kcub1", extendedKey(75)},
        {"kcuf1", extendedKey(77)},  {"kLFT5", extendedKey(115)}, {"kRIT5", extendedKey(116)},
        {"kEND5", extendedKey(117)}, {"kbs", KeyPress(1, 8)},
    };
    const std::vector<std::string> required{"kf1",   "kf12",  "khome", "kend",  "kpp",
                                            "knp",   "kich1", "kdch1", "kcuu1", "kcud1",
                                            "kcub1", "kcuf1", "kbs"};
    for (std::string term : {"xterm-256color", "tmux-256color", "screen", "linux"}) {
        auto capabilities = keyCapabilities(term);
        for (const auto& name : required) {
            EXPECT_TRUE(capabilities.contains(name)) << "case: " << term << " " << name;
        }
        for (const auto& [name, key] : expected) {
            auto found = capabilities.find(name);
            if (found == capabilities.end()) {
                continue;
            }
            EXPECT_EQ(decodeKeys(found->second), std::vector<KeyPress>{key})
                << "case: " << term << " " << name;
        }
    }
}

// Shifted and other modified function keys have no code in the game.
TEST(KeyDecoderTerminfo, ModifiedFunctionKeysGiveNothing) {
    for (std::string term : {"xterm-256color", "tmux-256color", "linux"}) {
        auto capabilities = keyCapabilities(term);
        int checked = 0;
        for (int n = 13; n <= 63; ++n) {
            auto found = capabilities.find("kf" + std::to_string(n));
            if (found == capabilities.end()) {
                continue;
            }
            ++checked;
            EXPECT_TRUE(decodeKeys(found->second).empty()) << "case: " << term << " kf" << n;
        }
        EXPECT_GT(checked, 0) << "case: " << term;
    }
}

}  // namespace
