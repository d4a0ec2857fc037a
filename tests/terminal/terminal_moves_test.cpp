// SPDX-License-Identifier: GPL-3.0-or-later
// The writer's moves and erases, formatted by our own appends where the text allows, give the
// same bytes as terminfo's own interpreter, for every terminal type installed here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "terminal/number_template.h"
#include "terminal/terminal_parts.h"

namespace {

const char* const types[] = {
    "xterm-256color", "xterm", "xterm-r6", "tmux-256color", "screen-256color",
    "screen",         "linux", "rxvt",     "rxvt-unicode",  "vt100",
    "vt220",          "vt52",  "ansi",     "pcansi",        "cons25",
    "Eterm",          "sun",   "mach",     "cygwin",        "wsvt25",
};

TEST(TerminalMoves, TheSameBytesAsTerminfoGives) {
    int typesRead = 0;
    for (const char* type : types) {
        TerminfoRecord record;
        try {
            record = loadTerminfo(type, STDOUT_FILENO);
        } catch (const TerminalUnavailable&) {
            continue;  // not installed on this machine, or unable to place the cursor
        }
        ++typesRead;
        TerminalCodes codes = terminalCodes(record, terminalAbilities(terminalFacts(record, {})));
        const std::string& move = capText(record, Cap::cursorAddress);
        for (int row = 1; row <= 25; row += 3) {
            for (int column = 1; column <= 80; column += 7) {
                EXPECT_EQ(codes.moveTo(row, column), withParameters(move, row - 1, column - 1))
                    << "case: " << type << " cup " << row << "," << column;
            }
        }
        struct OneNumber {
            const char* name;
            const std::function<std::string(int)>& code;
            Cap cap;
            int offset;
        };
        const OneNumber oneNumber[] = {
            {"hpa", codes.columnTo, Cap::columnAddress, -1},
            {"cuf", codes.forward, Cap::parmRightCursor, 0},
            {"cud", codes.down, Cap::parmDownCursor, 0},
            {"ech", codes.eraseCharacters, Cap::eraseChars, 0},
        };
        for (const OneNumber& each : oneNumber) {
            ASSERT_EQ(static_cast<bool>(each.code), !capText(record, each.cap).empty())
                << "case: " << type << " " << each.name;
            for (int value = 1; each.code && value <= 80; value += 9) {
                EXPECT_EQ(each.code(value),
                          withParameters(capText(record, each.cap), value + each.offset))
                    << "case: " << type << " " << each.name << " " << value;
            }
        }
    }
    EXPECT_GE(typesRead, 5);
}

// The types most players have take the quick way for every move.
TEST(TerminalMoves, CommonTypesNeedNoInterpreter) {
    for (const char* type : {"xterm-256color", "tmux-256color", "screen-256color", "linux"}) {
        TerminfoRecord record = loadTerminfo(type, STDOUT_FILENO);
        for (Cap cap : {Cap::cursorAddress, Cap::columnAddress, Cap::parmRightCursor,
                        Cap::parmDownCursor, Cap::eraseChars}) {
            const std::string& text = capText(record, cap);
            EXPECT_TRUE(text.empty() || readNumberTemplate(text).has_value())
                << "case: " << type << " " << testing::PrintToString(text);
        }
    }
}

}  // namespace
