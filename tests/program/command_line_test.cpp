// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: --help, --version, and everything else refused with status 2.
#include "program/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(CommandLine, Actions) {
    struct Case {
        const char* name;
        std::vector<std::string_view> arguments;
        CommandAction action;
        int status;
        std::string textStart;
    };
    // clang-format off
    const Case cases[] = {
        {"no argument plays", {}, CommandAction::Play, 0, ""},
        {"lines plays", {"--lines"}, CommandAction::Play, 0, ""},
        {"lines with more", {"--lines", "--help"}, CommandAction::Usage, 2, "pocketchanger: unexpected argument \"--help\"\n"},
        {"help", {"--help"}, CommandAction::Help, 0, "Usage: pocketchanger [--lines | --help | --version]\n"},
        {"version", {"--version"}, CommandAction::Version, 0, "pocketchanger 9.8.7\n"},
        {"unknown option", {"--colour"}, CommandAction::Usage, 2, "pocketchanger: unexpected argument \"--colour\"\n"},
        {"short help is not an option", {"-h"}, CommandAction::Usage, 2, "pocketchanger: unexpected argument \"-h\"\n"},
        {"a word", {"play"}, CommandAction::Usage, 2, "pocketchanger: unexpected argument \"play\"\n"},
        {"empty argument", {""}, CommandAction::Usage, 2, "pocketchanger: unexpected argument \"\"\n"},
        {"help with more", {"--help", "x"}, CommandAction::Usage, 2, "pocketchanger: unexpected argument \"x\"\n"},
        {"two options", {"--help", "--version"}, CommandAction::Usage, 2, "pocketchanger: unexpected argument \"--version\"\n"},
        {"control codes are not echoed", {"\x1b[2J\x07"}, CommandAction::Usage, 2, "pocketchanger: unexpected argument \"?[2J?\"\n"},
    };
    // clang-format on
    for (const auto& c : cases) {
        CommandLine command = parseCommandLine(c.arguments, "9.8.7");
        EXPECT_EQ(command.action, c.action) << "case: " << c.name;
        EXPECT_EQ(command.status, c.status) << "case: " << c.name;
        EXPECT_EQ(command.text.substr(0, c.textStart.size()), c.textStart) << "case: " << c.name;
        EXPECT_EQ(command.lines, c.arguments.size() == 1 && c.arguments[0] == "--lines")
            << "case: " << c.name;
    }
}

TEST(CommandLine, AccessibleAsksForLinesUnlessEmptyOrZero) {
    struct Case {
        const char* value;
        bool lines;
    };
    const Case cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(accessibleAsked(c.value), c.lines)
            << "case: " << (c.value == nullptr ? "unset" : c.value);
    }
}

TEST(CommandLine, HelpNamesTheKeysAndTheWayOut) {
    std::string help = parseCommandLine({"--help"}, "1").text;
    for (const char* part : {"money", "Esc", "Ctrl-C", "Enter", "--version", "80 columns",
                             "--lines", "ACCESSIBLE", "screen reader"}) {
        EXPECT_NE(help.find(part), std::string::npos) << "case: " << part;
    }
}

TEST(CommandLine, RefusalEndsWithTheUsage) {
    std::string text = parseCommandLine({"--bad"}, "1").text;
    EXPECT_NE(text.find("\nUsage: pocketchanger [--lines | --help | --version]\n"),
              std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

}  // namespace
