// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal type's capabilities, read once from terminfo; the only user of curses' headers.
#include <string>

#include "console/printable_text.h"
#include "terminal/terminal_codes.h"
#include "terminal/terminal_parts.h"
#include "terminal/terminfo_padding.h"

// Last: term.h defines macros named like common words (columns, lines, bell).
#include <curses.h>
#include <term.h>

namespace {

// Every capability of the table, as the terminal type loaded last declares it.
TerminfoRecord readRecord() {
    TerminfoRecord record;
    for (const CapName& entry : capNames) {
        switch (entry.kind) {
            case CapKind::Text: {
                const char* text = tigetstr(entry.name);
                if (text != nullptr && text != reinterpret_cast<char*>(-1)) {
                    setCap(record, entry.cap, text);
                }
                break;
            }
            case CapKind::Flag:
                setCap(record, entry.cap, tigetflag(entry.name) > 0 ? 1 : 0);
                break;
            case CapKind::Number: {
                int value = tigetnum(entry.name);
                setCap(record, entry.cap, value < 0 ? -1 : value);
                break;
            }
        }
    }
    return record;
}

}  // namespace

TerminfoRecord loadTerminfo(const char* term, int fd) {
    if (term == nullptr || *term == '\0') {
        throw TerminalUnavailable{
            "pocketchanger: TERM is not set, so the terminal type is unknown"};
    }
    int status = 0;
    if (setupterm(term, fd, &status) != OK) {
        throw TerminalUnavailable{"pocketchanger: unknown terminal type \"" + printableText(term) +
                                  "\""};
    }
    TerminfoRecord record = readRecord();
    // All of it is in the record now; tiparm needs no terminal loaded.
    del_curterm(cur_term);
    cur_term = nullptr;
    if (!hasCap(record, Cap::cursorAddress)) {
        throw TerminalUnavailable{"pocketchanger: terminal type \"" + printableText(term) +
                                  "\" cannot place the cursor"};
    }
    return record;
}

std::string withParameters(const std::string& text, int first, int second) {
    std::string bytes;
    if (!text.empty()) {
        if (const char* filled = tiparm(text.c_str(), first, second)) {
            appendWithoutPadding(bytes, filled);
        }
    }
    return bytes;
}
