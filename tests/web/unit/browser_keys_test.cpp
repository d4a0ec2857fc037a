// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/browser_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct KeyCase {
    std::string label;
    BrowserKey event;
    KeyPress expected;
};

BrowserKey named(std::string name, bool ctrl = false, bool shift = false) {
    BrowserKey key;
    key.name = std::move(name);
    key.ctrl = ctrl;
    key.shift = shift;
    return key;
}

BrowserKey typed(char32_t character, std::string code = "", bool ctrl = false, bool alt = false) {
    BrowserKey key;
    key.character = character;
    key.code = std::move(code);
    key.ctrl = ctrl;
    key.alt = alt;
    return key;
}

KeyPress one(int code) {
    return KeyPress(1, static_cast<char>(code));
}

TEST(BrowserKeys, EachEventGivesTheTerminalBuildsKey) {
    BrowserKey meta = typed(U'c');
    meta.meta = true;
    const std::vector<KeyCase> cases = {
        {"a letter", typed(U'a', "KeyA"), "a"},
        {"a shifted letter", typed(U'A', "KeyA"), "A"},
        {"a sign", typed(U'$', "Digit4"), "$"},
        {"a character of code page 437", typed(U'é'), one(130)},
        {"a character outside code page 437", typed(U'€'), ""},
        {"Enter", named("Enter"), one(13)},
        {"Ctrl-Enter", named("Enter", true), one(10)},
        {"Backspace", named("Backspace"), one(8)},
        {"Tab", named("Tab"), one(9)},
        {"Shift-Tab, which the terminal drops", named("Tab", false, true), ""},
        {"Esc", named("Escape"), one(27)},
        {"Up", named("ArrowUp"), extendedKey(scan::up)},
        {"Left", named("ArrowLeft"), extendedKey(scan::left)},
        {"Ctrl-Left", named("ArrowLeft", true), extendedKey(scan::ctrlLeft)},
        {"Ctrl-Right", named("ArrowRight", true), extendedKey(scan::ctrlRight)},
        {"Ctrl-End", named("End", true), extendedKey(scan::ctrlEnd)},
        {"Ctrl-Up, which has no code", named("ArrowUp", true), ""},
        {"Home", named("Home"), extendedKey(scan::home)},
        {"Page Down", named("PageDown"), extendedKey(scan::pageDown)},
        {"Insert", named("Insert"), extendedKey(scan::insert)},
        {"Delete", named("Delete"), extendedKey(scan::del)},
        {"F1", named("F1"), extendedKey(59)},
        {"F10", named("F10"), extendedKey(68)},
        {"F12", named("F12"), extendedKey(134)},
        {"Shift alone", named("Shift"), ""},
        // A terminal sends these with Shift as sequences that the terminal build drops.
        {"Shift-Left", named("ArrowLeft", false, true), ""},
        {"Shift-Home", named("Home", false, true), ""},
        {"Shift-Delete", named("Delete", false, true), ""},
        {"Shift-F1", named("F1", false, true), ""},
        {"Ctrl-Shift-Left", named("ArrowLeft", true, true), ""},
        // These stay one character with Shift, in a terminal as here.
        {"Shift-Enter", named("Enter", false, true), one(13)},
        {"Shift-Backspace", named("Backspace", false, true), one(8)},
        {"Shift-Esc", named("Escape", false, true), one(27)},
        {"Ctrl-C", typed(U'c', "KeyC", true), one(3)},
        {"Ctrl with a capital", typed(U'Z', "KeyZ", true), one(26)},
        {"Ctrl with a digit", typed(U'1', "Digit1", true), ""},
        {"Alt-Q", typed(U'q', "KeyQ", false, true), extendedKey(16)},
        {"Alt-M", typed(U'µ', "KeyM", false, true), extendedKey(50)},
        {"Alt-0", typed(U'0', "Digit0", false, true), extendedKey(129)},
        {"Alt with a sign", typed(U'-', "Minus", false, true), ""},
        {"AltGr typing a character", typed(U'@', "KeyQ", true, true), "@"},
        {"Meta, kept by the browser", meta, ""},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(gameKey(c.event), c.expected) << c.label;
    }
}

TEST(AltScanCode, LettersAndDigitsByTheirRowsAndOthersNone) {
    const std::vector<std::pair<char32_t, std::optional<int>>> cases = {
        {U'q', 16},  {U'P', 25},           {U'a', 30},           {U'l', 38},
        {U'z', 44},  {U'M', 50},           {U'1', 120},          {U'9', 128},
        {U'0', 129}, {U';', std::nullopt}, {U'é', std::nullopt}, {0, std::nullopt}};
    for (const auto& [character, expected] : cases) {
        EXPECT_EQ(altScanCode(character), expected) << static_cast<int>(character);
    }
}

}  // namespace
