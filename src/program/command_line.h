// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: --lines and --results FILE for the game, or --help or --version alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class CommandAction { Play, Help, Version, Usage };

struct CommandLine {
    CommandAction action = CommandAction::Play;
    std::string text;  // what to print: to standard output with status 0, else standard error
    int status = 0;
    std::string resultsPath;  // where the lesson's CSV goes on leaving; empty for nowhere
    bool lines = false;       // play as plain lines
};

// The arguments after the program name.
CommandLine parseCommandLine(const std::vector<std::string_view>& arguments,
                             std::string_view version);

// Whether the ACCESSIBLE variable's value (null when unset) asks for plain lines, as prompt
// libraries read it: anything but empty or "0".
bool accessibleAsked(const char* value);
