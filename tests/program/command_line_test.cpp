// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: --results FILE, --help, --version, and everything else refused with status 2.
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
        {"help", {"--help"}, CommandAction::Help, 0, "Usage: pocketchanger [--results FILE | --help | --version]\n"},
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
    }
}

TEST(CommandLine, ResultsFile) {
    struct Case {
        const char* name;
        std::vector<std::string_view> arguments;
        CommandAction action;
        std::string path;
        std::string textStart;
    };
    // clang-format off
    const Case cases[] = {
        {"apart", {"--results", "class.csv"}, CommandAction::Play, "class.csv", ""},
        {"joined", {"--results=a b.csv"}, CommandAction::Play, "a b.csv", ""},
        {"a name like an option", {"--results", "--help"}, CommandAction::Play, "--help", ""},
        {"no file", {"--results"}, CommandAction::Usage, "", "pocketchanger: --results needs the name of a file\n"},
        {"an empty file", {"--results", ""}, CommandAction::Usage, "", "pocketchanger: --results needs the name of a file\n"},
        {"joined empty", {"--results="}, CommandAction::Usage, "", "pocketchanger: --results needs the name of a file\n"},
        {"twice", {"--results", "a", "--results", "b"}, CommandAction::Usage, "", "pocketchanger: unexpected argument \"--results\"\n"},
        {"with help", {"--results", "a", "--help"}, CommandAction::Usage, "", "pocketchanger: unexpected argument \"--help\"\n"},
        {"with a word", {"x", "--results", "a"}, CommandAction::Usage, "", "pocketchanger: unexpected argument \"x\"\n"},
    };
    // clang-format on
    for (const auto& c : cases) {
        CommandLine command = parseCommandLine(c.arguments, "1");
        EXPECT_EQ(command.action, c.action) << "case: " << c.name;
        EXPECT_EQ(command.resultsPath, c.path) << "case: " << c.name;
        EXPECT_EQ(command.status, c.action == CommandAction::Play ? 0 : 2) << "case: " << c.name;
        EXPECT_EQ(command.text.substr(0, c.textStart.size()), c.textStart) << "case: " << c.name;
    }
}

TEST(CommandLine, HelpNamesTheKeysAndTheWayOut) {
    std::string help = parseCommandLine({"--help"}, "1").text;
    for (const char* part : {"money", "Esc", "Ctrl-C", "Enter", "--version", "80 columns",
                             "--results FILE", "median", "Nothing is kept unless asked"}) {
        EXPECT_NE(help.find(part), std::string::npos) << "case: " << part;
    }
}

TEST(CommandLine, RefusalEndsWithTheUsage) {
    std::string text = parseCommandLine({"--bad"}, "1").text;
    EXPECT_NE(text.find("\nUsage: pocketchanger [--results FILE | --help | --version]\n"),
              std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

}  // namespace
