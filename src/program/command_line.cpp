// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: --lines and --results FILE for the game, or --help or --version alone.
#include "program/command_line.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "console/printable_text.h"
#include "program/rules_text.h"

namespace {

constexpr std::string_view usageLine =
    "Usage: pocketchanger [--lines] [--results FILE] | --help | --version\n";

constexpr std::string_view description =
    "A board game of money arithmetic for one to four players, in a colour terminal\n"
    "of at least 80 columns and 25 rows. How to play: \"man pocketchanger\".\n";

constexpr std::string_view options =
    "Options:\n"
    "  --lines           plain lines for a screen reader, any size (or ACCESSIBLE=1)\n"
    "  --results FILE    on leaving, also write each problem posed to FILE as CSV\n"
    "  --help, --version show this text, or the version, and exit\n";

constexpr std::size_t helpWidth = 79;
constexpr std::size_t termWidth = 17;

// A term and its text, the text's lines wrapped at word ends and indented past the terms.
std::string helpEntry(const RulesEntry& entry) {
    const std::string indent(2 + termWidth, ' ');
    std::string out = "  " + entry.term;
    std::size_t column = out.size();
    if (column >= indent.size()) {
        out += "\n" + indent;
    } else {
        out += std::string(indent.size() - column, ' ');
    }
    column = indent.size();
    bool lineStart = true;
    std::size_t at = 0;
    while (at < entry.text.size()) {
        std::size_t end = entry.text.find(' ', at);
        if (end == std::string::npos) {
            end = entry.text.size();
        }
        const std::string_view word = std::string_view(entry.text).substr(at, end - at);
        if (!lineStart && column + 1 + word.size() > helpWidth) {
            out += "\n" + indent;
            column = indent.size();
            lineStart = true;
        }
        if (!lineStart) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineStart = false;
        at = end + 1;
    }
    return out + "\n";
}

std::string helpText() {
    std::string text = std::string(usageLine) + std::string(description) + "\nKeys:\n";
    for (const RulesEntry& entry : gameRules().keys.entries) {
        text += helpEntry(entry);
    }
    return text + std::string(options);
}

constexpr int usageError = 2;
constexpr std::string_view resultsOption = "--results";

CommandLine refusal(const std::string& why) {
    return {CommandAction::Usage,
            "pocketchanger: " + why + "\n" + std::string(usageLine) +
                "Try \"pocketchanger --help\" for more.\n",
            usageError,
            {}};
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string_view>& given, std::string_view version) {
    // --results and its file first; what is left is judged as before.
    std::vector<std::string_view> arguments;
    std::optional<std::string_view> results;
    for (std::size_t i = 0; i < given.size(); ++i) {
        std::string_view argument = given[i];
        const bool joined = argument.starts_with(std::string(resultsOption) + "=");
        if ((argument != resultsOption && !joined) || results) {
            arguments.push_back(argument);
            continue;
        }
        if (joined) {
            results = argument.substr(resultsOption.size() + 1);
        } else if (i + 1 < given.size()) {
            results = given[++i];
        } else {
            results = std::string_view();
        }
        if (results->empty()) {
            return refusal("--results needs the name of a file");
        }
    }
    if (arguments.empty()) {
        return {CommandAction::Play, "", 0, results ? std::string(*results) : std::string()};
    }
    if (arguments.size() == 1 && arguments[0] == "--lines") {
        return {CommandAction::Play, "", 0, results ? std::string(*results) : std::string(), true};
    }
    if (!results && arguments.size() == 1 && arguments[0] == "--help") {
        return {CommandAction::Help, helpText(), 0, {}};
    }
    if (!results && arguments.size() == 1 && arguments[0] == "--version") {
        return {CommandAction::Version, "pocketchanger " + std::string(version) + "\n", 0, {}};
    }
    // Name the first argument that is not an option, or the one too many: --help and
    // --version go alone.
    auto isOption = [](std::string_view argument) {
        return argument == "--lines" || argument == "--help" || argument == "--version";
    };
    auto offending = std::find_if_not(arguments.begin(), arguments.end(), isOption);
    std::string_view named = offending != arguments.end() ? *offending
                             : arguments.size() > 1       ? arguments[1]
                                                          : arguments[0];
    return refusal("unexpected argument \"" + printableText(named) + "\"");
}

bool accessibleAsked(const char* value) {
    return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}
