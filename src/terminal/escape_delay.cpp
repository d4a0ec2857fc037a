// SPDX-License-Identifier: GPL-3.0-or-later
// How long a lone Esc waits for the rest of a sequence, from the session's environment.
#include "terminal/escape_delay.h"

#include <charconv>
#include <cstring>
#include <optional>

namespace {

constexpr std::chrono::milliseconds localDelay{25};
constexpr std::chrono::milliseconds remoteDelay{150};

std::optional<int> wholeMilliseconds(const char* text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    int value = 0;
    const char* end = text + std::strlen(text);
    auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc{} || stop != end || stop == text || value < 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::chrono::milliseconds escapeDelay(const EscapeEnvironment& environment) {
    if (auto chosen = wholeMilliseconds(environment.escDelay)) {
        return std::chrono::milliseconds(*chosen);
    }
    bool remote = environment.sshConnection != nullptr || environment.sshTty != nullptr;
    return remote ? remoteDelay : localDelay;
}
