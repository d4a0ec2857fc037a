// SPDX-License-Identifier: GPL-3.0-or-later
// The rules and the keys as sections of the manual page, and their place in it.
#include "manual/manual_rules.h"

namespace {

// A paragraph after anything else in the section is set apart and back at the left margin.
void addEntries(std::string& out, const RulesSection& section) {
    bool first = true;
    for (const RulesEntry& entry : section.entries) {
        if (entry.term.empty()) {
            out += (first ? "" : ".PP\n") + roffText(entry.text) + "\n";
        } else {
            out += ".TP\n.B " + roffText(entry.term) + "\n" + roffText(entry.text) + "\n";
        }
        first = false;
    }
}

}  // namespace

std::string roffText(std::string_view text) {
    std::string out;
    bool lineStart = true;
    for (char c : text) {
        if (lineStart && (c == '.' || c == '\'')) {
            out += "\\&";
        }
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else if (c == '\n') {
            // One line of source for each entry: a new line would start a request.
            out += ' ';
        } else {
            out += c;
        }
        lineStart = false;
    }
    return out;
}

std::string rulesAsRoff(const GameRules& rules) {
    std::string out = ".SH HOW TO PLAY\n";
    for (const RulesSection& section : rules.play) {
        out += ".SS " + roffText(section.heading) + "\n";
        addEntries(out, section);
    }
    out += ".SH KEYS\n";
    addEntries(out, rules.keys);
    return out;
}

std::optional<std::string> manualWithRules(std::string_view page, std::string_view sections) {
    std::size_t at = 0;
    while (at < page.size()) {
        std::size_t end = page.find('\n', at);
        const std::size_t next = end == std::string_view::npos ? page.size() : end + 1;
        if (page.substr(at, next - at - (end == std::string_view::npos ? 0 : 1)) == rulesMarker) {
            return std::string(page.substr(0, at)) + std::string(sections) +
                   std::string(page.substr(next));
        }
        at = next;
    }
    return std::nullopt;
}
