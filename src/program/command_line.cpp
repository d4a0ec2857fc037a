// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: the game takes --lines, and answers --help and --version.
#include "program/command_line.h"

#include <algorithm>

#include "console/printable_text.h"

namespace {

constexpr std::string_view usageLine = "Usage: pocketchanger [--lines | --help | --version]\n";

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
    "Options:\n"
    "  --lines    play the same game as plain lines in a terminal of any size, for a\n"
    "             screen reader or a braille display: what changed, in the order to\n"
    "             read it, and what you type; ACCESSIBLE=1 in the environment too\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

constexpr int usageError = 2;

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments,
                             std::string_view version) {
    if (arguments.empty()) {
        return {};
    }
    if (arguments.size() == 1 && arguments[0] == "--lines") {
        return {CommandAction::Play, "", 0, true};
    }
    if (arguments.size() == 1 && arguments[0] == "--help") {
        return {CommandAction::Help, std::string(usageLine) + std::string(description), 0};
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        return {CommandAction::Version, "pocketchanger " + std::string(version) + "\n", 0};
    }
    // Name the first argument that is not an option, or the one too many.
    auto isOption = [](std::string_view argument) {
        return argument == "--lines" || argument == "--help" || argument == "--version";
    };
    auto offending = std::find_if_not(arguments.begin(), arguments.end(), isOption);
    std::string_view named = offending != arguments.end() ? *offending : arguments[1];
    return {CommandAction::Usage,
            "pocketchanger: unexpected argument \"" + printableText(named) + "\"\n" +
                std::string(usageLine) + "Try \"pocketchanger --help\" for more.\n",
            usageError};
}

bool accessibleAsked(const char* value) {
    return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}
