// SPDX-License-Identifier: GPL-3.0-or-later
// Keys through the real backend in tmux: every terminal type gives the game's codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_checks.h"

namespace e2e {
namespace {

constexpr int countRow = 13;
constexpr int firstLogRow = 14;

// Waits for the probe to have read `count` keys; returns the codes of the `last` ones (10 at most).
std::vector<std::string> loggedKeys(TmuxSession& session, int count, int last) {
    std::string counted = "keys: " + std::to_string(count) + " ";
    if (!session.waitForText(countRow, 1, counted)) {
        ADD_FAILURE() << "the probe did not count " << count << " keys"
                      << session.capture().picture();
        return {};
    }
    CapturedScreen screen = session.capture();
    std::vector<std::string> codes;
    int shown = std::min(count, 10);
    for (int row = firstLogRow + shown - last; row < firstLogRow + shown; ++row) {
        std::string text = screen.text(row, 1, 20);
        codes.push_back(text.substr(0, text.find(' ')));
    }
    return codes;
}

struct KeyCase {
    const char* name;
    std::string tmuxKey;  // a tmux key name, or the raw bytes
    std::string codes;
};

const std::vector<KeyCase> namedKeys{
    {"F1", "F1", "0,59"},
    {"F5", "F5", "0,63"},
    {"F10", "F10", "0,68"},
    {"F11", "F11", "0,133"},
    {"F12", "F12", "0,134"},
    {"Home", "Home", "0,71"},
    {"End", "End", "0,79"},
    {"Page Up", "PPage", "0,73"},
    {"Page Down", "NPage", "0,81"},
    {"Insert", "IC", "0,82"},
    {"Delete", "DC", "0,83"},
    {"Up", "Up", "0,72"},
    {"Down", "Down", "0,80"},
    {"Left", "Left", "0,75"},
    {"Right", "Right", "0,77"},
    {"Ctrl-Left", "C-Left", "0,115"},
    {"Ctrl-Right", "C-Right", "0,116"},
    {"Ctrl-End", "C-End", "0,117"},
    {"Enter", "Enter", "13"},
    {"Tab", "Tab", "9"},
    {"Backspace", "BSpace", "8"},
    {"Ctrl-C", "C-c", "3"},
    {"Ctrl-Z", "C-z", "26"},
    {"Ctrl-S", "C-s", "19"},
    {"Ctrl-Q", "C-q", "17"},
    {"Ctrl-backslash", "C-\\", "28"},
    {"letter", "a", "97"},
};

// Sends each case's bytes in turn; each must give the probe one key with the case's codes.
void expectEachKey(TmuxSession& session, const std::vector<KeyCase>& cases) {
    int sent = 0;
    for (const auto& key : cases) {
        session.sendBytes(key.tmuxKey);
        ++sent;
        auto codes = loggedKeys(session, sent, 1);
        ASSERT_EQ(codes.size(), 1u) << "case: " << key.name;
        EXPECT_EQ(codes[0], key.codes) << "case: " << key.name;
    }
}

TEST(ProbeKeys, NamedKeysUnderEveryTerminalType) {
    for (std::string term : {"tmux-256color", "xterm-256color", "screen", "linux"}) {
        Launch launch = probe();
        launch.term = term;
        TmuxSession session(launch);
        ASSERT_TRUE(session.waitForText(countRow, 1, "keys: 0 "))
            << "case: " << term << session.capture().picture();
        int sent = 0;
        for (std::size_t start = 0; start < namedKeys.size(); start += 10) {
            std::size_t end = std::min(namedKeys.size(), start + 10);
            for (std::size_t i = start; i < end; ++i) {
                session.sendKeys({namedKeys[i].tmuxKey});
            }
            sent += static_cast<int>(end - start);
            auto codes = loggedKeys(session, sent, static_cast<int>(end - start));
            ASSERT_EQ(codes.size(), end - start) << "case: " << term;
            for (std::size_t i = start; i < end; ++i) {
                EXPECT_EQ(codes[i - start], namedKeys[i].codes)
                    << "case: " << term << " " << namedKeys[i].name;
            }
        }
    }
}

// Bytes as other terminals send them, and typed characters beyond ASCII.
TEST(ProbeKeys, RawSequencesAndTypedCharacters) {
    const std::vector<KeyCase> raw{
        {"e acute", "\xc3\xa9", "130"},   {"n tilde", "\xc3\xb1", "164"},
        {"pound", "\xc2\xa3", "156"},     {"linux F1", "\x1b[[A", "0,59"},
        {"linux F5", "\x1b[[E", "0,63"},  {"Home 1~", "\x1b[1~", "0,71"},
        {"Home 7~", "\x1b[7~", "0,71"},   {"End 8~", "\x1b[8~", "0,79"},
        {"End SS3", "\x1bOF", "0,79"},    {"Ctrl-End rxvt", "\x1b[8^", "0,117"},
        {"Backspace as BS", "\x08", "8"}, {"Backspace as DEL", "\x7f", "8"},
        {"lone Esc", "\x1b", "27"},
    };
    TmuxSession session(probe());
    ASSERT_TRUE(session.waitForText(countRow, 1, "keys: 0 ")) << session.capture().picture();
    expectEachKey(session, raw);
}

struct BurstCase {
    const char* name;
    std::string bytes;  // sent in one write
    std::vector<std::string> codes;
};

// Keys that come in one read: two Escs, or Esc with a control code, are Esc and then that key,
// as when a child presses Esc twice or keys waited behind others; Esc with a letter stays Alt.
TEST(ProbeKeys, KeysInOneBurst) {
    const BurstCase bursts[] = {
        {"two Escs", "\x1b\x1b", {"27", "27"}},
        {"Esc and Enter", "\x1b\r", {"27", "13"}},
        {"Esc, Ctrl-C and x", "\x1b\x03x", {"27", "3", "120"}},
        {"Esc and Tab", "\x1b\t", {"27", "9"}},
        {"Esc and a letter is Alt", "\x1bx", {"0,45"}},
    };
    TmuxSession session(probe());
    ASSERT_TRUE(session.waitForText(countRow, 1, "keys: 0 ")) << session.capture().picture();
    int sent = 0;
    for (const BurstCase& burst : bursts) {
        session.sendBytes(burst.bytes);
        sent += static_cast<int>(burst.codes.size());
        EXPECT_EQ(loggedKeys(session, sent, static_cast<int>(burst.codes.size())), burst.codes)
            << "case: " << burst.name;
    }
}

// In an 8-bit locale the meta bit is Alt with the key of the low seven bits.
TEST(ProbeKeys, MetaBitInAnEightBitLocale) {
    const std::vector<KeyCase> raw{
        {"F8, Alt-x", "\xf8", "0,45"},
        {"C3, Alt-C", "\xc3", "0,46"},
        {"B1, Alt-1", "\xb1", "0,120"},
    };
    Launch launch = probe();
    launch.locale = "C";
    TmuxSession session(launch);
    ASSERT_TRUE(session.waitForText(countRow, 1, "keys: 0 ")) << session.capture().picture();
    expectEachKey(session, raw);
    // FF is Alt with DEL, which has no code: the next key is the next in the log.
    session.sendBytes("\xff");
    session.sendKeys({"z"});
    EXPECT_EQ(loggedKeys(session, static_cast<int>(raw.size()) + 1, 1),
              std::vector<std::string>{"122"});
}

}  // namespace
}  // namespace e2e
