// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: --results FILE, or --help or --version alone.
#include "program/command_line.h"

#include <algorithm>
#include <optional>

#include "console/printable_text.h"

namespace {

constexpr std::string_view usageLine =
    "Usage: pocketchanger [--results FILE | --help | --version]\n";

constexpr std::string_view description =
    "\n"
    "Pocketchanger is a board game for one to four players that practises money\n"
    "arithmetic: adding two prices, working out the change from a payment, and\n"
    "multiplying a unit price. Players roll two dice in turn and move round a ring\n"
    "of 36 squares; the first whose money reaches the winning amount wins.\n"
    "It runs full-screen in a colour terminal of at least 80 columns and 25 rows.\n"
    "\n"
    "Keys: answer each question with the keys it names (digits, Y or N), type\n"
    "names and amounts and end them with Enter, correct with Backspace, and press\n"
    "any key to roll the dice.\n"
    "To quit: press Esc at a question, or Ctrl-C while typing the winning amount.\n"
    "\n"
    "When a problem was posed, leaving prints each player's results: for each kind\n"
    "of problem how many were right and the median seconds taken, then each missed\n"
    "problem worked out. Nothing is kept unless asked for.\n"
    "\n"
    "Options:\n"
    "  --results FILE  also write every problem posed to FILE as CSV on leaving,\n"
    "                  one row each; a FILE that cannot be written is refused\n"
    "  --help          show this text and exit\n"
    "  --version       show the version and exit\n";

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
    if (!results && arguments.size() == 1 && arguments[0] == "--help") {
        return {CommandAction::Help, std::string(usageLine) + std::string(description), 0, {}};
    }
    if (!results && arguments.size() == 1 && arguments[0] == "--version") {
        return {CommandAction::Version, "pocketchanger " + std::string(version) + "\n", 0, {}};
    }
    // Name the first argument that is not an option, or the one too many: --help and
    // --version go alone.
    auto isOption = [](std::string_view argument) {
        return argument == "--help" || argument == "--version";
    };
    auto offending = std::find_if_not(arguments.begin(), arguments.end(), isOption);
    std::string_view named = offending != arguments.end() ? *offending
                             : arguments.size() > 1       ? arguments[1]
                                                          : arguments[0];
    return refusal("unexpected argument \"" + printableText(named) + "\"");
}
