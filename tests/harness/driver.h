// SPDX-License-Identifier: GPL-3.0-or-later
// What the player bot needs of a running game, whatever runs it: keys in, the screen out.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "harness/screen_view.h"

namespace harness {

using namespace std::chrono_literals;

// Generous bounds for waits; nothing asserts how long anything took.
inline constexpr auto screenWait = 15s;

// Each driver (tmux, a pseudo-terminal, the web page) fills these in its own way.
struct Driver {
    // Keys by tmux's names: "Enter", "Escape", "BSpace", "Left", "C-c", "M-a", "F1", or a
    // single character.
    std::function<void(const std::vector<std::string>& keys)> sendKeys;
    // Literal text, one key a character.
    std::function<void(const std::string& text)> sendText;
    // The screen as it stands now.
    std::function<ScreenView()> screen;
};

}  // namespace harness
