// Installing: the binary and a manual page in section 6 under the prefix, staged by DESTDIR.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "e2e/e2e_checks.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

class Install : public testing::Test {
  protected:
    void SetUp() override {
        stage = fs::temp_directory_path() / ("pocket-install-" + std::to_string(getpid()));
        fs::remove_all(stage);
        CommandResult result =
            runCommand({"cmake", "--install", POCKETCHANGER_BUILD_DIR, "--prefix", prefix},
                       {"DESTDIR=" + stage.string()});
        ASSERT_EQ(result.status, 0) << result.output << result.errors;
    }
    void TearDown() override { fs::remove_all(stage); }

    fs::path installed(const std::string& path) const { return stage / (prefix.substr(1) + path); }

    fs::path stage;
    const std::string prefix = "/opt/pocket-test";
};

TEST_F(Install, BinaryAndManualPageUnderThePrefix) {
    fs::path binary = installed("/bin/pocketchanger");
    fs::path manual = installed("/share/man/man6/pocketchanger.6");
    ASSERT_TRUE(fs::exists(binary)) << binary;
    ASSERT_TRUE(fs::exists(manual)) << manual;
    EXPECT_NE(fs::status(binary).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_FALSE(fs::exists(prefix)) << "installed outside DESTDIR";

    CommandResult version =
        runCommand({binary.string(), "--version"}, {"ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "pocketchanger " POCKETCHANGER_VERSION "\n");
}

TEST_F(Install, ManualPageRendersCleanly) {
    fs::path manual = installed("/share/man/man6/pocketchanger.6");
    CommandResult page = runCommand({"man", "--warnings", "-E", "UTF-8", "-l", manual.string()},
                                    {"MANWIDTH=80", "MANPAGER=cat", "PAGER=cat"});
    EXPECT_EQ(page.status, 0) << page.errors;
    EXPECT_EQ(page.errors, "") << "warnings from man";
    for (const char* part :
         {"POCKETCHANGER(6)", "NAME", "pocketchanger - a board game", "SYNOPSIS", "--help",
          "--version", "KEYS", "Esc", "EXIT STATUS", "pocketchanger " POCKETCHANGER_VERSION}) {
        EXPECT_NE(page.output.find(part), std::string::npos) << "case: " << part;
    }
    EXPECT_EQ(page.output.find("@"), std::string::npos) << "an unfilled placeholder";
}

}  // namespace
}  // namespace e2e
