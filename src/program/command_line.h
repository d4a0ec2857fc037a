// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: --results FILE, or --help or --version alone.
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
};

// The arguments after the program name.
CommandLine parseCommandLine(const std::vector<std::string_view>& arguments,
                             std::string_view version);
