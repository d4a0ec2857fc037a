// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/browser_keys.h"

#include <iterator>
#include <optional>
#include <string_view>

#include "console/cp437.h"

namespace {

struct NamedKey {
    std::string_view name;
    KeyPress plain;
    KeyPress withCtrl;  // "" when Ctrl changes nothing
};

KeyPress character(char code) {
    return KeyPress(1, code);
}

// The keys that have a name rather than a character, as the terminal decodes them.
const NamedKey namedKeys[] = {
    {"Enter", character(keycode::enter), character(keycode::ctrlEnter)},
    {"Backspace", character(keycode::backspace), ""},
    {"Tab", character(keycode::tab), ""},
    {"Escape", character(keycode::escape), ""},
    {"ArrowUp", extendedKey(scan::up), ""},
    {"ArrowDown", extendedKey(scan::down), ""},
    {"ArrowLeft", extendedKey(scan::left), extendedKey(scan::ctrlLeft)},
    {"ArrowRight", extendedKey(scan::right), extendedKey(scan::ctrlRight)},
    {"Home", extendedKey(scan::home), ""},
    {"End", extendedKey(scan::end), extendedKey(scan::ctrlEnd)},
    {"PageUp", extendedKey(scan::pageUp), ""},
    {"PageDown", extendedKey(scan::pageDown), ""},
    {"Insert", extendedKey(scan::insert), ""},
    {"Delete", extendedKey(scan::del), ""},
};

// The letter or digit printed on the key at this place, whatever the layout types.
std::optional<char32_t> keyCap(std::string_view code) {
    for (std::string_view prefix : {std::string_view("Key"), std::string_view("Digit")}) {
        if (code.size() == prefix.size() + 1 && code.substr(0, prefix.size()) == prefix) {
            return static_cast<char32_t>(code.back());
        }
    }
    return std::nullopt;
}

// F1 to F12, which take no modifier in the terminal build.
constexpr std::string_view functionKeyNames[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                 "F7", "F8", "F9", "F10", "F11", "F12"};

std::optional<int> functionKeyScan(std::string_view name) {
    for (int n = 0; n < 12; ++n) {
        if (functionKeyNames[n] == name) {
            return n < 10 ? scan::f1 + n : n == 10 ? scan::f11 : scan::f12;
        }
    }
    return std::nullopt;
}

KeyPress unshiftedNamedKey(const BrowserKey& key) {
    if (std::optional<int> scanCode = functionKeyScan(key.name)) {
        return key.ctrl ? "" : extendedKey(*scanCode);
    }
    for (const NamedKey& named : namedKeys) {
        if (named.name == key.name) {
            return key.ctrl ? named.withCtrl : named.plain;
        }
    }
    return "";
}

KeyPress namedKey(const BrowserKey& key) {
    KeyPress press = unshiftedNamedKey(key);
    // With Shift, a terminal sends Tab and the keys without a character as sequences the
    // terminal build drops; Enter, Backspace and Esc stay the one character they are.
    bool sentAsSequence = isExtended(press) || press == character(keycode::tab);
    return key.shift && sentAsSequence ? "" : press;
}

}  // namespace

KeyPress gameKey(const BrowserKey& key) {
    if (key.meta) {
        return "";
    }
    // Ctrl with Alt is how some layouts type a character (AltGr), so only Alt alone is Alt.
    if (key.alt && !key.ctrl) {
        std::optional<char32_t> cap = keyCap(key.code);
        std::optional<int> scanCode = cap ? altScanCode(*cap) : std::nullopt;
        return scanCode ? extendedKey(*scanCode) : "";
    }
    if (key.character == 0) {
        return namedKey(key);
    }
    if (key.ctrl && !key.alt) {
        char32_t letter = key.character | 0x20;  // either case
        if (letter >= 'a' && letter <= 'z') {
            return character(static_cast<char>(letter - 'a' + 1));
        }
        return "";
    }
    int code = unicodeToCp437(key.character);
    // Control characters never come from a typed key; a stray one is dropped too.
    if (code < 32 || code == 127) {
        return "";
    }
    return KeyPress(1, static_cast<char>(code));
}

std::vector<std::string_view> namedKeyNames() {
    std::vector<std::string_view> names(std::begin(functionKeyNames), std::end(functionKeyNames));
    for (const NamedKey& named : namedKeys) {
        names.push_back(named.name);
    }
    return names;
}
