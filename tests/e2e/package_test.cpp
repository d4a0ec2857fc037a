// SPDX-License-Identifier: GPL-3.0-or-later
// The Debian package `make package` writes: its fields, its files, lintian's verdict, and the
// binary inside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "e2e/e2e_checks.h"
#include "e2e/installed_files.h"
#include "support/screen_text.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

class Package : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_STRNE(POCKET_PACKAGE_DIR, "")
            << "configure with -DPOCKET_PACKAGE_DIR (make test does)";
        CommandResult architecture = runCommand({"dpkg", "--print-architecture"});
        ASSERT_EQ(architecture.status, 0) << architecture.errors;
        deb = fs::path(POCKET_PACKAGE_DIR) /
              ("pocketchanger_" POCKETCHANGER_VERSION "_" + trimmed(architecture.output) + ".deb");
        ASSERT_TRUE(fs::is_regular_file(deb)) << deb << " (make package writes it)";
    }

    std::string field(const std::string& name) const {
        CommandResult result = runCommand({"dpkg-deb", "--field", deb.string(), name});
        EXPECT_EQ(result.status, 0) << result.errors;
        return trimmed(result.output);
    }

    fs::path deb;
};

TEST_F(Package, FieldsNameTheGameItsVersionAndItsLibraries) {
    struct Case {
        const char* field;
        std::string starts;
    };
    const Case cases[] = {
        {"Package", "pocketchanger"},
        {"Version", POCKETCHANGER_VERSION},
        {"Section", "games"},
        {"Priority", "optional"},
        {"Maintainer", "Pocketchanger maintainers <"},
        {"Description", "board game that practises money arithmetic\n Pocketchanger is"},
        // Worked out from the binary by dpkg-shlibdeps: the C library with its version.
        {"Depends", "libc6 (>= "},
    };
    for (const auto& c : cases) {
        std::string value = field(c.field);
        EXPECT_EQ(value.rfind(c.starts, 0), 0u) << "case: " << c.field << ": " << value;
    }
    EXPECT_NE(field("Depends").find("libtinfo6"), std::string::npos) << field("Depends");
    EXPECT_EQ(field("Maintainer").back(), '>');
}

TEST_F(Package, HoldsWhatTheInstallHoldsUnderUsrWithTheGameInUsrGames) {
    CommandResult listing = runCommand({"dpkg-deb", "--contents", deb.string()});
    ASSERT_EQ(listing.status, 0) << listing.errors;
    std::set<std::string> files;
    std::istringstream lines(listing.output);
    for (std::string line; std::getline(lines, line);) {
        std::string path = line.substr(line.rfind(' ') + 1);
        EXPECT_EQ(path.rfind("./usr/", 0), 0u) << "outside /usr: " << line;
        if (line[0] == '-') {
            files.insert(path.substr(1));
        }
    }
    std::set<std::string> expected;
    for (const std::string& path : installedFiles("games")) {
        expected.insert("/usr" + path);
    }
    for (const std::string& path : expected) {
        EXPECT_EQ(files.count(path), 1u) << "case: " << path;
    }
    for (const std::string& path : files) {
        EXPECT_EQ(expected.count(path), 1u) << "a file no case names: " << path;
    }
}

TEST_F(Package, LintianFindsNoError) {
    CommandResult lint = runCommand({"lintian", "--no-tag-display-limit", deb.string()});
    EXPECT_EQ(lint.status, 0) << lint.output << lint.errors;
    std::istringstream lines(lint.output);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
    }
}

TEST_F(Package, TheGameInsideIsStrippedRunsAndIsWhatTheEntryStarts) {
    fs::path unpacked = fs::temp_directory_path() / ("pocket-deb-" + std::to_string(getpid()));
    fs::remove_all(unpacked);
    CommandResult extract = runCommand({"dpkg-deb", "--extract", deb.string(), unpacked.string()});
    ASSERT_EQ(extract.status, 0) << extract.errors;
    std::string binary = (unpacked / "usr/games/pocketchanger").string();
    CommandResult sections = runCommand({"readelf", "--section-headers", "--wide", binary});
    EXPECT_EQ(sections.status, 0) << sections.errors;
    EXPECT_EQ(sections.output.find(".symtab"), std::string::npos) << "symbols left in";
    CommandResult version = runCommand({binary, "--version"});
    EXPECT_EQ(version.status, 0) << version.errors;
    EXPECT_EQ(version.output, "pocketchanger " POCKETCHANGER_VERSION "\n");
    // The desktop entry starts this binary where the package puts it.
    std::ifstream entry(unpacked / ("usr/share/applications/" + appId + ".desktop"));
    std::string entryText{std::istreambuf_iterator<char>(entry), std::istreambuf_iterator<char>()};
    EXPECT_NE(entryText.find("\nExec=/usr/games/pocketchanger\n"), std::string::npos) << entryText;
    // The manual's FILES names the paths the package installs, not those of `make install`.
    CommandResult manual =
        runCommand({"man", "--warnings", "-E", "UTF-8", "-l",
                    (unpacked / "usr/share/man/man6/pocketchanger.6.gz").string()},
                   {"MANWIDTH=200", "MANPAGER=cat", "PAGER=cat"});
    EXPECT_EQ(manual.status, 0) << manual.errors;
    for (const char* path : {"/usr/games/pocketchanger", "/usr/share/man/man6/pocketchanger.6.gz",
                             "/usr/share/pocketchanger/pocketchanger.html",
                             "/usr/share/doc/pocketchanger/copyright"}) {
        EXPECT_NE(flowedText(manual.output).find(path), std::string::npos) << "case: " << path;
    }
    EXPECT_EQ(manual.output.find("/usr/local/bin/pocketchanger"), std::string::npos)
        << manual.output;
    fs::remove_all(unpacked);
}

}  // namespace
}  // namespace e2e
