// SPDX-License-Identifier: GPL-3.0-or-later
// The layers held: every include of the tree against the table, and the table on its cases.
#include "layers/include_layers.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>

namespace {

TEST(IncludeLayers, TheTableOnItsCases) {
    struct Case {
        const char* name;
        const char* file;
        const char* header;
        bool angled;
        bool allowed;
    };
    const Case cases[] = {
        {"the console includes itself", "src/console/console.cpp", "console/keys.h", false, true},
        {"the console goes up to the program", "src/console/console.cpp", "program/program.h",
         false, false},
        {"the console reaches the game record", "src/console/keys.h", "game/game_state.h", false,
         false},
        {"the game record reaches the console", "src/game/game_state.h", "console/keys.h", false,
         false},
        {"a shared part uses the console", "src/screen_parts/esc_hint.cpp", "console/console.h",
         false, true},
        {"a shared part reaches a screen", "src/screen_parts/esc_hint.cpp", "setup/name_entry.h",
         false, false},
        {"setup uses the shared parts", "src/setup/name_entry.cpp", "screen_parts/layout.h", false,
         true},
        {"setup reaches the turn", "src/setup/name_entry.cpp", "turn/turn.h", false, false},
        {"the board reaches the turn", "src/board/board.cpp", "turn/turn.h", false, false},
        {"the turn uses the board", "src/turn/turn.cpp", "board/board.h", false, true},
        {"the turn reaches the program", "src/turn/turn.cpp", "program/program.h", false, false},
        {"the program uses the turn", "src/program/program.cpp", "turn/turn.h", false, true},
        {"the program reaches the terminal", "src/program/program.cpp", "terminal/terminal.h",
         false, false},
        {"main wires the terminal", "src/main.cpp", "terminal/terminal.h", false, true},
        {"main reaches a screen", "src/main.cpp", "setup/setup_screen.h", false, false},
        {"the terminal reaches the game", "src/terminal/terminal.cpp", "game/game_state.h", false,
         false},
        {"the page's main runs the program", "src/web/web_main.cpp", "program/program.h", false,
         true},
        {"the page's platform reaches the program", "src/web/web_platform.cpp", "program/program.h",
         false, false},
        {"the page's tables read the screens' layout", "src/web/page_tables.cpp",
         "screen_parts/layout.h", false, true},
        {"the page's platform reaches the screens' layout", "src/web/web_platform.cpp",
         "screen_parts/layout.h", false, false},
        {"the page's tables read the rules", "src/web/page_tables.cpp", "program/rules_text.h",
         false, true},
        {"the manual reads the rules", "src/manual/manual_rules.h", "program/rules_text.h", false,
         true},
        {"the manual reaches a screen", "src/manual/write_manual.cpp", "turn/turn.h", false, false},
        {"a sibling without a folder", "src/console/console.cpp", "keys.h", false, true},
        {"a folder the table does not name", "src/sound/beep.cpp", "sound/beep.h", false, false},
        {"curses in the terminal", "src/terminal/terminal_terminfo.cpp", "term.h", true, true},
        {"curses in the console", "src/console/console.cpp", "curses.h", true, false},
        {"the browser in a screen", "src/setup/name_entry.cpp", "emscripten/emscripten.h", true,
         false},
        {"the browser in the page", "src/web/web_platform.cpp", "emscripten/emscripten.h", true,
         true},
        {"the standard library anywhere", "src/game/game_state.h", "string", true, true},
        {"the harness uses the game", "tests/harness/recorded_game.cpp", "program/program.h", false,
         true},
        {"the harness reaches the benchmarks", "tests/harness/pty_driver.h", "bench/figures.h",
         false, false},
        {"a test reaches the benchmarks", "tests/terminal/x_test.cpp", "bench/figures.h", false,
         false},
        {"a benchmark uses the harness", "bench/term_bench.cpp", "harness/pty_session.h", false,
         true},
        {"a fuzz target reaches the benchmarks", "fuzz/game_fuzz.cpp", "bench/figures.h", false,
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mayInclude(c.file, c.header, c.angled), c.allowed) << "case: " << c.name;
    }
}

// A tree of two files, one of them going up a layer: the walk finds that one line alone.
TEST(IncludeLayers, TheWalkFindsAnIncludeGoingUp) {
    std::string made = (std::filesystem::temp_directory_path() / "pocket_layers_XXXXXX").string();
    ASSERT_NE(mkdtemp(made.data()), nullptr);
    std::filesystem::path root = made;
    std::filesystem::create_directories(root / "src/console");
    std::filesystem::create_directories(root / "src/program");
    std::ofstream(root / "src/console/console.cpp")
        << "// x\n#include \"console/console.h\"\n\n  #  include \"program/program.h\"\n";
    std::ofstream(root / "src/program/program.cpp") << "#include \"console/console.h\"\n";
    std::vector<IncludeBreak> breaks = includeBreaks(root);
    std::filesystem::remove_all(root);
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_EQ(breaks[0].file, "src/console/console.cpp");
    EXPECT_EQ(breaks[0].line, 4);
    EXPECT_EQ(breaks[0].header, "program/program.h");
}

TEST(IncludeLayers, EverySourceFileKeepsToItsLayer) {
    std::vector<IncludeBreak> breaks = includeBreaks(POCKET_SOURCE_DIR);
    for (const IncludeBreak& b : breaks) {
        ADD_FAILURE() << b.file << ":" << b.line << " includes " << b.header;
    }
    EXPECT_TRUE(breaks.empty());
}

}  // namespace
