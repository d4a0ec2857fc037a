// SPDX-License-Identifier: GPL-3.0-or-later
// Outside text (arguments, environment) made safe to show: printable ASCII only.
#include "console/printable_text.h"

std::string printableText(std::string_view text) {
    std::string shown;
    for (char c : text) {
        shown += c >= 0x20 && c < 0x7f ? c : '?';
    }
    return shown;
}
