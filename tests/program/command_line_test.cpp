// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: --results FILE, --help, --version, and everything else refused with status
// 2; the help in the screens' words.
#include "program/command_line.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "program/program.h"
#include "program/rules_text.h"
#include "support/screen_run.h"
#include "support/screen_text.h"
#include "turn/turn.h"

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
        {"help", {"--help"}, CommandAction::Help, 0, "Usage: pocketchanger [--lines] [--results FILE] | --help | --version\n"},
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
        {"with lines", {"--lines", "--results", "a"}, CommandAction::Play, "a", ""},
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
                             "--results FILE", "--lines", "ACCESSIBLE", "screen reader"}) {
        EXPECT_NE(help.find(part), std::string::npos) << "case: " << part;
    }
}

TEST(CommandLine, RefusalEndsWithTheUsage) {
    std::string text = parseCommandLine({"--bad"}, "1").text;
    EXPECT_NE(text.find("\nUsage: pocketchanger [--lines] [--results FILE] | --help | --version\n"),
              std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

// The help's keys are the rules' keys, in lines that fit a terminal, saying what the screens say.
TEST(CommandLine, HelpGivesTheKeysAsTheScreensSayThem) {
    const std::string help = parseCommandLine({"--help"}, "1").text;
    const std::string words = flowedText(help);
    for (const RulesEntry& key : gameRules().keys.entries) {
        EXPECT_NE(help.find("\n  " + key.term + " "), std::string::npos) << "case: " << key.term;
        EXPECT_NE(words.find(key.term + " " + key.text), std::string::npos) << "case: " << key.term;
    }
    EXPECT_NE(words.find("press ENTER to roll the dice"), std::string::npos);
    EXPECT_EQ(words.find("any key to roll"), std::string::npos);
    std::istringstream lines(help);
    std::string line;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 79u) << "case: " << line;
        EXPECT_TRUE(line.empty() || line.back() != ' ') << "case: " << line;
    }
}

// The screen's words from `from` up to `to`, without `to`.
std::string wordsBetween(const std::string& row, const std::string& from, const std::string& to) {
    const std::size_t start = row.find(from);
    const std::size_t end = row.find(to, start);
    if (start == std::string::npos || end == std::string::npos) {
        return "";
    }
    return row.substr(start, end - start);
}

std::string lowered(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

TEST(HelpScreens, TheHelpAsksForTheKeysTheScreensAskFor) {
    const std::string help = flowedText(parseCommandLine({"--help"}, "1").text);

    ScreenRun game(script({"1", "N\r", "yyy", "Ann\r"}));
    LessonRecord lesson;
    EXPECT_EQ(game.run([&] { runProgram(game.state, lesson, game.console); }), RunEnd::KeysRanOut);
    const std::string rollPrompt = rowText(game.console.screen(), 20);
    const std::string roll = wordsBetween(rollPrompt, "press", " and move");

    ScreenRun won;
    won.state.options.playerCount = 1;
    playerInSlot(won.state, 1).name = "Ann";
    EXPECT_EQ(won.run([&] { showWinner(won.state, won.console); }), RunEnd::KeysRanOut);
    const std::string newGame = wordsBetween(rowText(won.console.screen(), 18), "Press", "  ");

    struct Case {
        const char* name;
        std::string screenWords;
    };
    const Case cases[] = {{"the roll prompt", roll}, {"the win screen", newGame}};
    for (const Case& c : cases) {
        ASSERT_FALSE(c.screenWords.empty()) << "case: " << c.name;
        // The help starts its sentences in lower case where the screen has a capital.
        const std::string words = lowered(c.screenWords.substr(0, 1)) + c.screenWords.substr(1);
        EXPECT_NE(help.find(words), std::string::npos)
            << "case: " << c.name << ": \"" << words << "\" not in\n"
            << help;
    }
}

}  // namespace
