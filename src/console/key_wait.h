// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of key a wait of the game takes, named by the screen that waits, so that a platform
// can offer just those keys (a touch panel); a hint, which draws nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Values count from 0 in this order; the page reads them from the build, never by hand.
enum class KeyWait : std::uint8_t {
    unnamed,       // no screen has named its wait yet
    anyKey,        // any key goes on; Esc ends the game
    anyKeyNoExit,  // any key goes on, Esc among them
    playerCount,   // 1 to 4; Esc ends the game
    yesNo,         // Y or N; Esc ends the game
    amountLine,    // the line editor: digits, a point or N, its editing keys, Enter
    answer,        // an amount field: digits, a point, Backspace, Enter; Esc ends the game
    name,          // a name field: any characters, Backspace, Enter; Esc ends the game
    lotteryDigit,  // 1 to 9
};

// Each kind's name, by its value: for messages, and for the page, which the build hands them.
inline constexpr std::array<std::string_view, 9> keyWaitNames{
    "unnamed",    "anyKey", "anyKeyNoExit", "playerCount",  "yesNo",
    "amountLine", "answer", "name",         "lotteryDigit",
};

inline std::string_view nameOf(KeyWait kind) {
    return keyWaitNames.at(static_cast<std::size_t>(kind));
}
