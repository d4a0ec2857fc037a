// SPDX-License-Identifier: GPL-3.0-or-later
// The rules as roff: text escaped, the sections in their place, the marker required.
#include "manual/manual_rules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

TEST(ManualRules, TextIsEscaped) {
    struct Case {
        const char* name;
        std::string text;
        std::string roff;
    };
    const Case cases[] = {
        {"plain", "a ring of 36 squares", "a ring of 36 squares"},
        {"a hyphen", "Ctrl-C", "Ctrl\\-C"},
        {"a backslash", "a\\fBb", "a\\efBb"},
        {"a leading point", ".SH x", "\\&.SH x"},
        {"a leading quote", "'br", "\\&'br"},
        {"a point inside", "Electric Co. (square 11)", "Electric Co. (square 11)"},
        {"a line end", "one\n.SH two", "one .SH two"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roffText(c.text), c.roff) << "case: " << c.name;
    }
}

// Every line is a request the page uses or text that cannot be taken for one.
TEST(ManualRules, SectionsAreWellFormed) {
    const GameRules rules = gameRules();
    const std::string roff = rulesAsRoff(rules);
    std::istringstream lines(roff);
    std::string line;
    int subsections = 0;
    bool keysSeen = false;
    while (std::getline(lines, line)) {
        ASSERT_FALSE(line.empty()) << "a blank line in roff";
        if (line[0] == '.' || line[0] == '\'') {
            const std::string request = line.substr(0, line.find(' '));
            EXPECT_TRUE(request == ".SH" || request == ".SS" || request == ".TP" ||
                        request == ".B" || request == ".PP")
                << "case: " << line;
        }
        subsections += line.rfind(".SS ", 0) == 0;
        keysSeen = keysSeen || line == ".SH KEYS";
    }
    EXPECT_EQ(roff.rfind(".SH HOW TO PLAY\n", 0), 0u);
    EXPECT_EQ(subsections, static_cast<int>(rules.play.size()));
    EXPECT_TRUE(keysSeen);
    EXPECT_GT(roff.find(".SH KEYS"), roff.rfind(".SS "));
    EXPECT_NE(roff.find(".TP\n.B Esc\n"), std::string::npos);
}

TEST(ManualRules, TheMarkerLineIsReplaced) {
    struct Case {
        const char* name;
        std::string page;
        bool found;
        std::string result;
    };
    const std::string marker(rulesMarker);
    const Case cases[] = {
        {"between sections", ".SH A\n" + marker + "\n.SH B\n", true, ".SH A\nRULES\n.SH B\n"},
        {"the last line unended", ".SH A\n" + marker, true, ".SH A\nRULES\n"},
        {"the first line", marker + "\nx\n", true, "RULES\nx\n"},
        {"missing", ".SH A\n.SH B\n", false, ""},
        {"only part of a line", "x" + marker + "\n", false, ""},
        {"a longer line", marker + " more\n", false, ""},
    };
    for (const Case& c : cases) {
        const auto page = manualWithRules(c.page, "RULES\n");
        EXPECT_EQ(page.has_value(), c.found) << "case: " << c.name;
        if (page && c.found) {
            EXPECT_EQ(*page, c.result) << "case: " << c.name;
        }
    }
}

TEST(ManualRules, TheManualSourceHasTheMarker) {
    std::ifstream in(POCKET_SOURCE_DIR "/doc/pocketchanger.6.in");
    const std::string source{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(source.empty());
    EXPECT_TRUE(manualWithRules(source, "").has_value());
}

}  // namespace
