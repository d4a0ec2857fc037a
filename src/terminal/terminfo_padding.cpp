// SPDX-License-Identifier: GPL-3.0-or-later
// Terminfo text without its delays ("$<5>").
#include "terminal/terminfo_padding.h"

namespace {

// A delay is "$<", digits with at most one point, an optional '*' and '/', then '>'.
std::size_t delayLength(std::string_view text) {
    if (text.size() < 3 || text[0] != '$' || text[1] != '<') {
        return 0;
    }
    std::size_t at = 2;
    bool digits = false;
    bool point = false;
    for (; at < text.size(); ++at) {
        char c = text[at];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    while (at < text.size() && (text[at] == '*' || text[at] == '/')) {
        ++at;
    }
    return digits && at < text.size() && text[at] == '>' ? at + 1 : 0;
}

}  // namespace

void appendWithoutPadding(std::string& bytes, std::string_view text) {
    while (!text.empty()) {
        std::size_t delay = delayLength(text);
        if (delay > 0) {
            text.remove_prefix(delay);
        } else {
            bytes.push_back(text.front());
            text.remove_prefix(1);
        }
    }
}
