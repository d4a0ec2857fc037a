// SPDX-License-Identifier: GPL-3.0-or-later
// Started in a terminal window of 80x24, as a desktop menu opens one: a window that honours the
// window-size request grows to 80x25, the game goes on, and the window is 80x24 again after it;
// one that refuses keeps the notice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "e2e/e2e_checks.h"
#include "harness/vterm.h"
#include "harness/x_display.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The screen the game's bytes draw, as a terminal of 80x25 shows them; the log's first line is
// script's own.
std::string screenOf(const std::string& log) {
    Vterm terminal(25, 80);
    const std::size_t start = log.find('\n');
    terminal.feed(start == std::string::npos ? "" : std::string_view(log).substr(start + 1));
    return terminal.screen().picture();
}

struct GrowCase {
    const char* name;
    std::vector<std::string> terminal;  // the emulator at 80x24, the command to run to follow
    bool grows;
};

void PrintTo(const GrowCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowGrow : public testing::TestWithParam<GrowCase> {};

TEST_P(WindowGrow, TheGameAsksOnceThenGoesOnOrShowsTheNotice) {
    const GrowCase& c = GetParam();
    harness::XDisplay display;
    ASSERT_TRUE(display.ready()) << "case: " << c.name << ": no Xvfb";
    const fs::path folder =
        fs::temp_directory_path() / ("pocket-grow-" + std::to_string(getpid()) + "-" + c.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The sizes before and after, and the game's bytes as script logs them on the way out.
    const fs::path wrapper = folder / "run.sh";
    std::ofstream(wrapper) << "#!/bin/sh\n"
                           << "cd " << folder << "\n"
                           << "stty size > before\n"
                           << "script -q -f -e -c " << POCKETCHANGER_BINARY << " log\n"
                           << "echo $? > status\n"
                           // The window takes a moment to follow the request on the way out.
                           << "for i in $(seq 80); do\n"
                           << "  size=$(stty size); [ \"$size\" = '24 80' ] && break; sleep 0.05\n"
                           << "done\n"
                           << "echo \"$size\" > after\n";
    fs::permissions(wrapper, fs::perms::owner_all);

    std::vector<std::string> command = c.terminal;
    command.push_back(wrapper.string());
    std::vector<std::string> environment = display.environment();
    for (const char* setting : {"LC_ALL=C.UTF-8", "ASAN_OPTIONS=detect_leaks=0"}) {
        environment.push_back(setting);
    }
    environment.push_back("HOME=" + folder.string());  // the emulator's settings stay here
    harness::Child terminal(command, environment);
    ASSERT_TRUE(terminal.started()) << "case: " << c.name;

    const std::string wanted = c.grows ? "How many players in this game (1-4)?"
                                       : "Pocketchanger needs a terminal of 80x25.";
    std::string screen;
    for (int tries = 0; tries < 600 && screen.find(wanted) == std::string::npos; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        screen = screenOf(fileText(folder / "log"));
    }
    ASSERT_NE(screen.find(wanted), std::string::npos) << "case: " << c.name << "\n" << screen;
    // The notice names the size the window kept; the game never showed at 80x24.
    if (!c.grows) {
        EXPECT_NE(screen.find("This one is 80x24."), std::string::npos)
            << "case: " << c.name << "\n"
            << screen;
    }
    const std::string log = fileText(folder / "log");
    EXPECT_EQ(countOf(log, "\x1b[8;25;80t"), 1u) << "case: " << c.name << ": asked once";
    EXPECT_EQ(log.find("needs a terminal") == std::string::npos, c.grows)
        << "case: " << c.name << ": the notice shows only where the window kept its size";

    // Esc leaves from the game and from the notice alike.
    EXPECT_TRUE(display.typeKey("Escape")) << "case: " << c.name;
    for (int tries = 0; tries < 400 && !fs::exists(folder / "after"); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(trimmed(fileText(folder / "status")), "0") << "case: " << c.name;
    EXPECT_EQ(trimmed(fileText(folder / "before")), "24 80") << "case: " << c.name;
    // A grown window is given back its size.
    EXPECT_EQ(trimmed(fileText(folder / "after")), "24 80") << "case: " << c.name;
    EXPECT_EQ(countOf(fileText(folder / "log"), "\x1b[8;24;80t"), c.grows ? 1u : 0u)
        << "case: " << c.name << ": asked once to shrink back, and only after growing";
    fs::remove_all(folder);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Terminals, WindowGrow, testing::Values(
    GrowCase{"xterm_allowing_window_ops",
             {"xterm", "-geometry", "80x24", "-xrm", "XTerm*allowWindowOps: true", "-e"}, true},
    GrowCase{"xfce4_terminal_on_VTE",
             {"xfce4-terminal", "--disable-server", "--geometry", "80x24", "-x"}, true},
    GrowCase{"xterm_refusing_window_ops",
             {"xterm", "-geometry", "80x24", "-xrm", "XTerm*allowWindowOps: false", "-e"}, false}),
    [](const testing::TestParamInfo<GrowCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace e2e
