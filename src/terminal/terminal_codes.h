// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes the terminal type's capabilities give: the writer's codes, the start and the restore.
#pragma once

#include <functional>
#include <string>

#include "terminal/key_decoder.h"
#include "terminal/screen_writer.h"
#include "terminal/terminal_abilities.h"
#include "terminal/terminfo_record.h"

// What the writer sends besides the cells: the clear, the cursor and the bell.
struct ScreenControls {
    std::string clear;
    std::string hideCursor;
    std::string showCursor;
    std::string cursorVeryVisible;
    std::string bell;
    std::function<std::string(int shape)> cursorShape;  // none where shapes are not shown
};

TerminalCodes terminalCodes(const TerminfoRecord& record, const TerminalAbilities& abilities);
ScreenControls screenControls(const TerminfoRecord& record, const TerminalAbilities& abilities);

// The alternate screen and the line-drawing set ready; meta mode only where the meta bit is
// read as Alt, as in a UTF-8 locale it would turn Alt-x into another character.
std::string startBytes(const TerminfoRecord& record, HighBytes high);
// What gives the terminal back as the shell expects it, for a terminal of this many rows.
std::string restoreBytes(const TerminfoRecord& record, HighBytes high, int rows);

// A capability with its parameters filled in, padding left out; empty for an empty text.
std::string withParameters(const std::string& text, int first, int second = 0);
