// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the real binary: --help, --version, and usage errors with status 2.
#include <gtest/gtest.h>

#include "e2e/e2e_checks.h"

namespace e2e {
namespace {

TEST(Arguments, HelpVersionAndRefusals) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::string outputStart;
        std::string errorsStart;
    };
    const std::string usage =
        "Usage: pocketchanger [--lines] [--results FILE] | --help | --version\n";
    const Case cases[] = {
        {"help", {"--help"}, 0, usage, ""},
        {"version", {"--version"}, 0, "pocketchanger " POCKETCHANGER_VERSION "\n", ""},
        {"unknown option",
         {"--fast"},
         2,
         "",
         "pocketchanger: unexpected argument \"--fast\"\n" + usage},
        {"a word", {"start"}, 2, "", "pocketchanger: unexpected argument \"start\"\n" + usage},
        {"two options",
         {"--help", "--version"},
         2,
         "",
         "pocketchanger: unexpected argument \"--version\"\n" + usage},
    };
    for (const auto& c : cases) {
        std::vector<std::string> command{POCKETCHANGER_BINARY};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        CommandResult result = runCommand(command, {"ASAN_OPTIONS=detect_leaks=0"});
        EXPECT_EQ(result.status, c.status) << "case: " << c.name;
        EXPECT_EQ(result.output.substr(0, c.outputStart.size()), c.outputStart)
            << "case: " << c.name;
        EXPECT_EQ(result.errors.substr(0, c.errorsStart.size()), c.errorsStart)
            << "case: " << c.name;
        EXPECT_TRUE(c.outputStart.empty() ? result.output.empty() : result.errors.empty())
            << "case: " << c.name << ": wrote to the other stream";
    }
}

// The options answer in a terminal too, without starting the game or touching the screen.
TEST(Arguments, HelpInATerminalDoesNotStartTheGame) {
    Launch launch = game({"--help"});
    TmuxSession session(launch);
    auto status = session.waitForExit();
    ASSERT_TRUE(status.has_value()) << session.capture().picture();
    EXPECT_EQ(*status, 0);
    CapturedScreen screen = session.capture();
    // The whole help, from its usage line to its last option, as printed: nothing drawn over it.
    const std::string usage =
        "Usage: pocketchanger [--lines] [--results FILE] | --help | --version";
    const std::string last = "  --help, --version show this text, or the version, and exit";
    int usageRow = 0;
    int lastRow = 0;
    for (int row = 1; row <= 25; ++row) {
        usageRow = usageRow == 0 && screen.text(row, 1, static_cast<int>(usage.size())) == usage
                       ? row
                       : usageRow;
        lastRow = screen.text(row, 1, static_cast<int>(last.size())) == last ? row : lastRow;
    }
    EXPECT_GT(usageRow, 0) << screen.picture();
    EXPECT_GT(lastRow, usageRow) << screen.picture();
}

}  // namespace
}  // namespace e2e
