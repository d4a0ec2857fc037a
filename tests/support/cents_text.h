// Reading an amount the game shows, for the drivers that play it from the screen.
#pragma once

#include <cctype>
#include <optional>
#include <string_view>

// "$d.dd" in cents, or none.
inline std::optional<int> centsOf(std::string_view text) {
    if (text.size() != 5 || text[0] != '$' || text[2] != '.') {
        return std::nullopt;
    }
    for (int i : {1, 3, 4}) {
        if (std::isdigit(static_cast<unsigned char>(text[i])) == 0) {
            return std::nullopt;
        }
    }
    return (text[1] - '0') * 100 + (text[3] - '0') * 10 + (text[4] - '0');
}
