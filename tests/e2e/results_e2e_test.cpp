// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's results from the real binary: printed once the terminal is given back, written
// with --results on leaving and on a signal, and an unwritable file refused before the game.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_checks.h"

namespace e2e {
namespace {

constexpr const char* header = "game,player,kind,first,second,expected,answer,correct,seconds";

struct Posed {
    ShownProblem shown;
    std::string typed;
    bool right = false;
};

const char* kindName(ProblemKind kind) {
    switch (kind) {
        case ProblemKind::Addition:
            return "addition";
        case ProblemKind::Subtraction:
            return "subtraction";
        case ProblemKind::Multiplication:
            return "multiplication";
    }
    return "";
}

std::string plainDollars(int cents) {
    return dollarsText(cents, 1).substr(1);
}

// The row as far as the seconds, which only the game's clock knows.
std::string rowStart(const Posed& p) {
    const std::string first = p.shown.kind == ProblemKind::Multiplication
                                  ? std::to_string(p.shown.first)
                                  : plainDollars(p.shown.first);
    return std::string("1,Ann,") + kindName(p.shown.kind) + "," + first + "," +
           plainDollars(p.shown.second) + "," + plainDollars(p.shown.answerCents) + "," + p.typed +
           "," + (p.right ? "1" : "0") + ",";
}

std::vector<std::string> csvLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos;
         end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "the last line has no CR LF:\n" << text;
    return lines;
}

// Plays Ann's turns until `wanted` problems are answered: the first right, the next a cent
// over, and so on.
std::vector<Posed> answerProblems(TmuxSession& session, int wanted) {
    GameBot bot(session.driver(), GameSetup{});
    std::vector<Posed> posed;
    for (int turn = 0; turn < 60 && static_cast<int>(posed.size()) < wanted; ++turn) {
        auto record = bot.roll();
        if (!record) {
            ADD_FAILURE() << "no roll" << session.capture().picture();
            return posed;
        }
        if (record->waiting != Waiting::Answer) {
            if (!bot.finishTurn(*record)) {
                ADD_FAILURE() << "turn not finished" << session.capture().picture();
                return posed;
            }
            continue;
        }
        auto shown = readProblem(record->after);
        if (!shown) {
            ADD_FAILURE() << "no problem" << record->after.picture();
            return posed;
        }
        const bool right = posed.size() % 2 == 0;
        const std::string typed = right
                                      ? amountText(shown->answerCents, AmountForm::Shortest)
                                      : amountText(shown->answerCents + 1, AmountForm::TwoDecimals);
        if (!bot.answer(typed)) {
            ADD_FAILURE() << "no verdict" << session.capture().picture();
            return posed;
        }
        posed.push_back({*shown, typed, right});
    }
    return posed;
}

int rowHolding(const CapturedScreen& screen, const std::string& text) {
    for (int row = 1; row <= 25; ++row) {
        if (screen.rowText(row).find(text) != std::string::npos) {
            return row;
        }
    }
    return 0;
}

TEST(Results, PrintedAfterTheRestoreAndWrittenToTheFile) {
    TmuxSession session(game({"--results", "lesson.csv"}));
    ASSERT_TRUE(startOnePlayerGame(session)) << session.capture().picture();
    const std::vector<Posed> posed = answerProblems(session, 2);
    ASSERT_EQ(posed.size(), 2u);
    sendLoneEscape(session.driver());
    auto status = session.waitForExit();
    ASSERT_TRUE(status.has_value()) << session.capture().picture();
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(modesNormal(session.modesAfterExit()));
    ASSERT_TRUE(session.waitFor([](const CapturedScreen& s) {
        return s.picture().find("shell after the program") != std::string::npos;
    })) << session.capture().picture();

    // On the user's own screen, between the shell's lines before and after the game.
    const CapturedScreen screen = session.capture();
    EXPECT_EQ(session.paneFormat("#{alternate_on}"), "0");
    const int before = rowHolding(screen, "shell before the program");
    const int title = rowHolding(screen, "Results of the lesson");
    const int after = rowHolding(screen, "shell after the program");
    EXPECT_TRUE(before > 0 && title > before && after > title) << screen.picture();
    EXPECT_EQ(screen.rowText(title + 1).substr(0, 3), "Ann") << screen.picture();
    EXPECT_NE(screen.picture().find("= " + dollarsText(posed[1].shown.answerCents, 1) +
                                    "; answered " + posed[1].typed),
              std::string::npos)
        << screen.picture();
    EXPECT_NE(rowHolding(screen, "  missed:"), 0) << screen.picture();
    int rightLines = 0;
    for (const char* kind : {"addition", "subtraction", "multiplication"}) {
        int right = 0;
        int count = 0;
        for (const Posed& p : posed) {
            if (std::string(kindName(p.shown.kind)) == kind) {
                ++count;
                right += p.right ? 1 : 0;
            }
        }
        if (count > 0) {
            const std::string line = std::string("  ") + kind + ": " + std::to_string(right) +
                                     " of " + std::to_string(count) + " right, median ";
            EXPECT_NE(rowHolding(screen, line), 0) << "case: " << kind << screen.picture();
            ++rightLines;
        }
    }
    EXPECT_GT(rightLines, 0);

    const std::vector<std::string> lines = csvLines(session.readFile("lesson.csv"));
    ASSERT_EQ(lines.size(), 3u) << session.readFile("lesson.csv");
    EXPECT_EQ(lines[0], header);
    for (std::size_t i = 0; i < posed.size(); ++i) {
        EXPECT_EQ(lines[i + 1].substr(0, rowStart(posed[i]).size()), rowStart(posed[i]))
            << "case: problem " << i + 1;
    }
    // Renamed into place: no temporary file is left beside it.
    for (const auto& entry : std::filesystem::directory_iterator(session.directory())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

TEST(Results, NothingPrintedWhenNoProblemWasPosed) {
    TmuxSession session(game({"--results=empty.csv"}));
    ASSERT_TRUE(waitForSetup(session)) << session.capture().picture();
    sendLoneEscape(session.driver());
    auto status = session.waitForExit();
    ASSERT_TRUE(status.has_value()) << session.capture().picture();
    EXPECT_EQ(*status, 0);
    ASSERT_TRUE(session.waitFor([](const CapturedScreen& s) {
        return s.picture().find("shell after the program") != std::string::npos;
    })) << session.capture().picture();
    EXPECT_EQ(rowHolding(session.capture(), "Results"), 0) << session.capture().picture();
    EXPECT_EQ(session.readFile("empty.csv"), std::string(header) + "\r\n");
}

TEST(Results, ASignalGivesTheTerminalBackAndStillWritesTheFile) {
    for (int signalNumber : {SIGTERM, SIGHUP}) {
        const std::string name = signalNumber == SIGTERM ? "SIGTERM" : "SIGHUP";
        TmuxSession session(game({"--results", "kept.csv"}));
        ASSERT_TRUE(startOnePlayerGame(session)) << "case: " << name;
        const std::vector<Posed> posed = answerProblems(session, 1);
        ASSERT_EQ(posed.size(), 1u) << "case: " << name;
        session.signal(signalNumber);
        auto status = session.waitForExit();
        ASSERT_TRUE(status.has_value()) << "case: " << name << session.capture().picture();
        EXPECT_EQ(*status, 128 + signalNumber) << "case: " << name;
        EXPECT_TRUE(modesNormal(session.modesAfterExit())) << "case: " << name;
        EXPECT_EQ(session.paneFormat("#{alternate_on}"), "0") << "case: " << name;
        const std::vector<std::string> lines = csvLines(session.readFile("kept.csv"));
        ASSERT_EQ(lines.size(), 2u) << "case: " << name;
        EXPECT_EQ(lines[0], header) << "case: " << name;
        EXPECT_EQ(lines[1].substr(0, rowStart(posed[0]).size()), rowStart(posed[0]))
            << "case: " << name;
    }
}

TEST(Results, AFileThatCannotBeWrittenIsRefusedBeforeTheGame) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pocket-results-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "plain.txt") << "not a folder\n";
    struct Case {
        const char* name;
        std::string path;
        std::string why;
    };
    const Case cases[] = {
        {"no such folder", (folder / "missing" / "lesson.csv").string(),
         "No such file or directory"},
        {"a folder", folder.string(), "it is a folder"},
        {"under a plain file", (folder / "plain.txt" / "lesson.csv").string(), "Not a directory"},
        // The system's words after the colon differ between root and the others.
        {"a folder that takes no new file", "/proc/pocket-lesson.csv",
         "its folder takes no new file: "},
    };
    for (const Case& c : cases) {
        CommandResult result = runCommand({POCKETCHANGER_BINARY, "--results", c.path},
                                          {"ASAN_OPTIONS=detect_leaks=0"});
        EXPECT_EQ(result.status, 2) << "case: " << c.name;
        const std::string said =
            "pocketchanger: cannot write the results to \"" + c.path + "\": " + c.why;
        EXPECT_TRUE(result.errors.starts_with(said) && result.errors.ends_with("\n") &&
                    std::count(result.errors.begin(), result.errors.end(), '\n') == 1)
            << "case: " << c.name << ": " << result.errors;
        if (c.why.ends_with(": ")) {
            EXPECT_GT(result.errors.size(), said.size() + 1) << "case: " << c.name;
        } else {
            EXPECT_EQ(result.errors, said + "\n") << "case: " << c.name;
        }
        EXPECT_EQ(result.output, "") << "case: " << c.name;
    }
    // Refused in a terminal too, before the screen is taken.
    TmuxSession session(game({"--results", cases[0].path}));
    auto status = session.waitForExit();
    ASSERT_TRUE(status.has_value()) << session.capture().picture();
    EXPECT_EQ(*status, 2);
    EXPECT_EQ(session.paneFormat("#{alternate_on}"), "0");
    EXPECT_NE(rowHolding(session.capture(), "cannot write the results to"), 0)
        << session.capture().picture();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace e2e
