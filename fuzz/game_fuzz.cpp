// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes whole games: the input is a script of keys and random fractions, played until it
// ends, with the game record and the screen checked after every turn.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_check.h"
#include "game/game_state.h"
#include "support/watched_game.h"

namespace {

// Each byte below 0xFC is the key of that code, so a plain text is a script of typed keys.
constexpr std::uint8_t highKey = 0xFC;    // then a byte: the keys of codes 252 to 255
constexpr std::uint8_t extended = 0xFD;   // then a byte: one of the known extended keys
constexpr std::uint8_t fraction = 0xFE;   // then three bytes: the next random fraction
constexpr std::uint8_t ctrlBreak = 0xFF;  // Ctrl-Break, code 0 twice

void loadScript(const std::uint8_t* data, std::size_t size, WatchingPlatform& platform,
                Console& console) {
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t code = data[i];
        const std::size_t left = size - i - 1;
        if (code == highKey && left >= 1) {
            platform.press(KeyPress(1, static_cast<char>(highKey + data[++i] % 4)));
        } else if (code == extended && left >= 1) {
            platform.press(extendedKey(knownScanCodes[data[++i] % knownScanCodes.size()]));
        } else if (code == fraction && left >= 3) {
            const std::uint32_t bits = data[i + 1] << 16 | data[i + 2] << 8 | data[i + 3];
            console.random().scripted.push_back(static_cast<float>(bits) * 0x1p-24f);
            i += 3;
        } else if (code == ctrlBreak) {
            platform.press(extendedKey(0));
        } else {
            platform.press(KeyPress(1, static_cast<char>(code)));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WatchingPlatform platform;
    Console console(platform);
    GameState state;
    loadScript(data, size, platform, console);
    const WatchReport report = watchProgram(state, console, platform);
    for (const std::string& fault : report.faults) {
        std::fprintf(stderr, "%s\n", fault.c_str());
    }
    require(report.faults.empty(), "the game broke a rule");
    return 0;
}
