// SPDX-License-Identifier: GPL-3.0-or-later
// A paste: keys made as they are read, with nothing kept of each screen shown, so that a
// million of them pass quickly. For the tests and the benchmarks of long values.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "console/platform.h"

// Thrown when the paste and the keys after it are used up.
struct PasteEnd {};

struct PastePlatform : Platform {
    std::vector<KeyPress> before;  // then `count` characters of `text` over and over, then `after`
    std::size_t count = 0;
    std::string text = "7";
    std::vector<KeyPress> after;
    std::size_t read = 0;
    int bells = 0;

    void present(const Screen&, const CursorView&) override {}
    KeyPress readKey() override {
        std::size_t at = read++;
        if (at < before.size()) {
            return before[at];
        }
        at -= before.size();
        if (at < count) {
            return KeyPress(1, text[at % text.size()]);
        }
        at -= count;
        if (at < after.size()) {
            return after[at];
        }
        throw PasteEnd{};
    }
    void bell() override { ++bells; }
    LocalTime now() override { return {}; }
};
