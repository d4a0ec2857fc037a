// SPDX-License-Identifier: GPL-3.0-or-later
// The record of the terminal type's capabilities: reading and setting its values.
#include "terminal/terminfo_record.h"

#include "terminal/terminfo_padding.h"

namespace {

CapValue& valueOf(TerminfoRecord& record, Cap cap) {
    return record.values[static_cast<std::size_t>(cap)];
}

const CapValue& valueOf(const TerminfoRecord& record, Cap cap) {
    return record.values[static_cast<std::size_t>(cap)];
}

}  // namespace

const std::string& capText(const TerminfoRecord& record, Cap cap) {
    return valueOf(record, cap).text;
}

bool hasCap(const TerminfoRecord& record, Cap cap) {
    return !capText(record, cap).empty();
}

bool capFlag(const TerminfoRecord& record, Cap cap) {
    return valueOf(record, cap).number > 0;
}

int capNumber(const TerminfoRecord& record, Cap cap) {
    return valueOf(record, cap).number;
}

std::string plainText(const TerminfoRecord& record, Cap cap) {
    std::string bytes;
    appendWithoutPadding(bytes, capText(record, cap));
    return bytes;
}

void setCap(TerminfoRecord& record, Cap cap, std::string_view text) {
    valueOf(record, cap).text = text;
}

void setCap(TerminfoRecord& record, Cap cap, int number) {
    valueOf(record, cap).number = number;
}
