// SPDX-License-Identifier: GPL-3.0-or-later
// Installing: the stripped binary, its manual page, the page, the desktop entry, the icons and
// the AppStream metainfo under the prefix, staged by DESTDIR, each passing its validator.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "e2e/e2e_checks.h"
#include "e2e/installed_files.h"
#include "program/rules_text.h"
#include "support/screen_text.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The width and height a PNG's header gives, or 0 x 0 when it is no PNG.
std::pair<int, int> pngSize(const fs::path& path) {
    std::string bytes = fileText(path);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return {0, 0};
    }
    auto word = [&](std::size_t at) {
        int value = 0;
        for (std::size_t i = at; i < at + 4; ++i) {
            value = value * 256 + static_cast<unsigned char>(bytes[i]);
        }
        return value;
    };
    return {word(16), word(20)};
}

class Install : public testing::Test {
  protected:
    // One staged install for all: `make install` installs the same way, stripping the binary.
    static void SetUpTestSuite() {
        stage = fs::temp_directory_path() / ("pocket-install-" + std::to_string(getpid()));
        fs::remove_all(stage);
        installResult = runCommand(
            {"cmake", "--install", POCKETCHANGER_BUILD_DIR, "--prefix", prefix, "--strip"},
            {"DESTDIR=" + stage.string()});
    }
    static void TearDownTestSuite() { fs::remove_all(stage); }
    void SetUp() override {
        ASSERT_EQ(installResult.status, 0) << installResult.output << installResult.errors;
    }

    static fs::path installed(const std::string& path) { return stage / (prefix.substr(1) + path); }

    static inline fs::path stage;
    static inline CommandResult installResult;
    static inline const std::string prefix = "/opt/pocket-test";
};

TEST_F(Install, EveryFileUnderThePrefixAndNothingElse) {
    std::vector<std::string> expected = installedFiles("bin");
    for (const std::string& path : expected) {
        EXPECT_TRUE(fs::is_regular_file(installed(path))) << "case: " << path;
    }
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(stage)) {
        if (!entry.is_directory()) {
            ++files;
            EXPECT_EQ(entry.path().string().rfind(installed("/").string(), 0), 0u)
                << "outside the prefix: " << entry.path();
        }
    }
    EXPECT_EQ(files, expected.size()) << "files installed that no case names";
    EXPECT_FALSE(fs::exists(prefix)) << "installed outside DESTDIR";
}

TEST_F(Install, TheBinaryIsStrippedAndRuns) {
    fs::path binary = installed("/bin/pocketchanger");
    EXPECT_NE(fs::status(binary).permissions() & fs::perms::owner_exec, fs::perms::none);
    CommandResult sections =
        runCommand({"readelf", "--section-headers", "--wide", binary.string()});
    ASSERT_EQ(sections.status, 0) << sections.errors;
    EXPECT_NE(sections.output.find(".text"), std::string::npos) << sections.output;
    EXPECT_EQ(sections.output.find(".symtab"), std::string::npos) << "symbols left in";
    EXPECT_EQ(sections.output.find(".debug_"), std::string::npos) << "debug information left in";

    CommandResult version =
        runCommand({binary.string(), "--version"}, {"ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "pocketchanger " POCKETCHANGER_VERSION "\n");
}

TEST_F(Install, ThePageIsTheBuiltPage) {
    std::string page = fileText(installed("/share/pocketchanger/pocketchanger.html"));
    EXPECT_EQ(page, fileText(POCKET_PAGE));
    EXPECT_NE(page.find("<title>Pocketchanger</title>"), std::string::npos);
}

// The page's rules for its "How to play" are the game's own, as the manual has them: every text
// of the rules is in the page, those with quotation marks up to the first.
TEST_F(Install, ThePageCarriesTheRules) {
    const std::string page = fileText(installed("/share/pocketchanger/pocketchanger.html"));
    const GameRules rules = gameRules();
    std::vector<RulesSection> sections = rules.play;
    sections.push_back(rules.keys);
    for (const RulesSection& section : sections) {
        EXPECT_NE(page.find(section.heading), std::string::npos) << "case: " << section.heading;
        for (const RulesEntry& entry : section.entries) {
            const std::string words = entry.text.substr(0, entry.text.find('"'));
            EXPECT_NE(page.find(words), std::string::npos) << "case: " << words;
        }
    }
    EXPECT_NE(page.find(winningAmountHint()), std::string::npos);
}

// The font's licence wants its whole notice in every copy: each line of the copyright file's
// X11 stanza is in the page, up to any quotation mark a minifier may have escaped.
TEST_F(Install, ThePageCarriesTheFontsWholeNotice) {
    const std::string page = fileText(installed("/share/pocketchanger/pocketchanger.html"));
    std::istringstream copyright(fileText(POCKET_SOURCE_DIR "/doc/copyright"));
    bool inStanza = false;
    int lines = 0;
    for (std::string line; std::getline(copyright, line);) {
        if (line == "License: X11") {
            inStanza = true;
            continue;
        }
        if (!inStanza || line.empty() || line[0] != ' ') {
            inStanza = false;
            continue;
        }
        const std::string words = line.substr(1, line.find('"') - 1);
        if (words.size() > 1) {
            ++lines;
            EXPECT_NE(page.find(words), std::string::npos) << "case: " << words;
        }
    }
    EXPECT_GT(lines, 15) << "the copyright file's X11 stanza";
}

TEST_F(Install, ScreenshotsAreThePagesAsTheMetainfoNamesThem) {
    const std::string metainfo = fileText(installed("/share/metainfo/" + appId + ".metainfo.xml"));
    for (const char* name : {"setup.png", "board.png"}) {
        auto [width, height] =
            pngSize(installed(std::string("/share/pocketchanger/screenshots/") + name));
        EXPECT_EQ(width, 1440) << "case: " << name;
        EXPECT_EQ(height, 800) << "case: " << name;
        EXPECT_NE(metainfo.find(std::string("width=\"1440\" height=\"800\">") + "https://"),
                  std::string::npos)
            << "case: " << name;
        EXPECT_NE(metainfo.find(std::string("/screenshots/") + name + "</image>"),
                  std::string::npos)
            << "case: " << name;
    }
    // Two screens, so two pictures.
    EXPECT_NE(fileText(installed("/share/pocketchanger/screenshots/setup.png")),
              fileText(installed("/share/pocketchanger/screenshots/board.png")));
}

TEST_F(Install, ManualPageRendersCleanly) {
    fs::path manual = installed("/share/man/man6/pocketchanger.6.gz");
    CommandResult page = runCommand({"man", "--warnings", "-E", "UTF-8", "-l", manual.string()},
                                    {"MANWIDTH=80", "MANPAGER=cat", "PAGER=cat"});
    EXPECT_EQ(page.status, 0) << page.errors;
    EXPECT_EQ(page.errors, "") << "warnings from man";
    for (const char* part : {"POCKETCHANGER(6)",
                             "NAME",
                             "pocketchanger - a board game",
                             "SYNOPSIS",
                             "--help",
                             "--version",
                             "KEYS",
                             "Esc",
                             "EXIT STATUS",
                             "pocketchanger " POCKETCHANGER_VERSION,
                             "pocketchanger.html",
                             "site",
                             "service worker",
                             "Debian package",
                             "desktop entry",
                             "AppStream",
                             "HOW TO PLAY",
                             "Bonus room",
                             "The lottery",
                             "pays $5.00",
                             "press ENTER to roll",
                             "N keeps $100"}) {
        EXPECT_NE(flowedText(page.output).find(part), std::string::npos) << "case: " << part;
    }
    EXPECT_EQ(page.output.find("@"), std::string::npos) << "an unfilled placeholder";
    // FILES names where this build was configured to install the game.
    EXPECT_NE(page.output.find(POCKET_CONFIGURED_BINDIR "/pocketchanger"), std::string::npos)
        << page.output;
}

TEST_F(Install, DesktopEntryIsValidAndRunsTheGameInATerminal) {
    fs::path entry = installed("/share/applications/" + appId + ".desktop");
    CommandResult check = runCommand({"desktop-file-validate", entry.string()});
    EXPECT_EQ(check.status, 0) << check.output << check.errors;
    EXPECT_EQ(check.output.find("error"), std::string::npos) << check.output;
    std::string text = fileText(entry);
    const std::vector<std::string> lines{"[Desktop Entry]\n",
                                         "\nType=Application\n",
                                         "\nName=Pocketchanger\n",
                                         "\nExec=" POCKET_CONFIGURED_BINDIR "/pocketchanger\n",
                                         "\nTerminal=true\n",
                                         "\nIcon=" + appId + "\n",
                                         "\nCategories=Education;Game;",
                                         "\nComment=",
                                         "\nKeywords=money;"};
    for (const std::string& line : lines) {
        EXPECT_NE(text.find(line), std::string::npos) << "case: " << line << "\n" << text;
    }
}

TEST_F(Install, MetainfoIsValidAndNamesTheEntryAndTheBinary) {
    fs::path metainfo = installed("/share/metainfo/" + appId + ".metainfo.xml");
    CommandResult check = runCommand({"appstreamcli", "validate", "--no-net", metainfo.string()});
    EXPECT_EQ(check.status, 0) << check.output << check.errors;
    std::string text = fileText(metainfo);
    const std::vector<std::string> parts{
        "<id>" + appId + "</id>",
        "<launchable type=\"desktop-id\">" + appId + ".desktop<",
        std::string("<binary>pocketchanger</binary>"),
        std::string("<project_license>GPL-3.0-or-later</project_license>"),
        std::string("<metadata_license>CC0-1.0</metadata_license>"),
        std::string("<content_rating type=\"oars-1.1\""),
        std::string("<release version=\"" POCKETCHANGER_VERSION "\"")};
    for (const std::string& part : parts) {
        EXPECT_NE(text.find(part), std::string::npos) << "case: " << part;
    }
}

TEST_F(Install, IconsAreTheSizesTheirFoldersSay) {
    for (int size : iconSizes) {
        auto [width, height] = pngSize(installed(pngIcon(size)));
        EXPECT_EQ(width, size) << "case: " << size;
        EXPECT_EQ(height, size) << "case: " << size;
    }
    std::string svg = fileText(installed("/share/icons/hicolor/scalable/apps/" + appId + ".svg"));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);
}

}  // namespace
}  // namespace e2e
