// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's results in words: figures by pupil and kind, medians, and the worked lines.
#include "game/lesson_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/lesson_fixture.h"

namespace {

TEST(LessonResults, EachPupilByKindInTheOrderOfTheKindsTable) {
    const std::vector<PupilResults> pupils = pupilResults(sampleLesson());
    ASSERT_EQ(pupils.size(), 2u);
    struct Case {
        const char* name;
        std::size_t pupil;
        std::size_t kind;
        ProblemKind expectedKind;
        int right;
        int posed;
        double median;
    };
    const Case cases[] = {
        // 4, 12 and 5 seconds over two games: the middle one.
        {"Ann's additions over both games", 0, 0, ProblemKind::Addition, 2, 3, 5.0},
        {"Ann's one change", 0, 1, ProblemKind::Subtraction, 0, 1, 7.5},
        {"Bo's addition before his multiplication", 1, 0, ProblemKind::Addition, 1, 1, 3.0},
        {"Bo's multiplication", 1, 1, ProblemKind::Multiplication, 0, 1, 9.25},
    };
    EXPECT_EQ(pupils[0].name, "Ann");
    EXPECT_EQ(pupils[1].name, "Bo");
    EXPECT_EQ(pupils[0].kinds.size(), 2u);
    EXPECT_EQ(pupils[1].kinds.size(), 2u);
    for (const Case& c : cases) {
        const KindResults& kind = pupils.at(c.pupil).kinds.at(c.kind);
        EXPECT_EQ(kind.kind, c.expectedKind) << "case: " << c.name;
        EXPECT_EQ(kind.right, c.right) << "case: " << c.name;
        EXPECT_EQ(kind.posed, c.posed) << "case: " << c.name;
        EXPECT_DOUBLE_EQ(kind.medianSeconds, c.median) << "case: " << c.name;
    }
    EXPECT_EQ(pupils[0].missed.size(), 2u);
    EXPECT_EQ(pupils[1].missed.size(), 1u);
}

TEST(LessonResults, MedianOfAnEvenCountIsTheMeanOfTheMiddleTwo) {
    LessonRecord lesson;
    for (double seconds : {9.0, 1.0, 4.0, 2.0}) {
        lesson.problems.push_back({1, "Cy", ProblemKind::Addition, 1, 1, 2, "0.02", true, seconds});
    }
    const std::vector<PupilResults> pupils = pupilResults(lesson);
    ASSERT_EQ(pupils.size(), 1u);
    ASSERT_EQ(pupils[0].kinds.size(), 1u);
    EXPECT_DOUBLE_EQ(pupils[0].kinds[0].medianSeconds, 3.0);
    EXPECT_EQ(rightOfPosed(pupils[0].kinds[0]), "4 of 4 right");
    EXPECT_TRUE(pupils[0].missed.empty());
}

TEST(LessonResults, MissedProblemsWorkedOutByKind) {
    struct Case {
        const char* name;
        PosedProblem problem;
        TextForm form;
        const char* line;
    };
    // clang-format off
    const Case cases[] = {
        {"addition", {1, "A", ProblemKind::Addition, 586, 14, 600, "1.5.2", false, 1}, TextForm::Unicode, "$5.86 + $0.14 = $6.00; answered 1.5.2"},
        {"change: payment less price", {1, "A", ProblemKind::Subtraction, 807, 854, 47, "0.57", false, 1}, TextForm::Unicode, "$8.54 \u2212 $8.07 = $0.47; answered 0.57"},
        {"items times the price", {1, "A", ProblemKind::Multiplication, 3, 125, 375, ".5", false, 1}, TextForm::Unicode, "3 \u00d7 $1.25 = $3.75; answered .5"},
        {"nothing typed", {1, "A", ProblemKind::Addition, 1, 1, 2, "", false, 1}, TextForm::Unicode, "$0.01 + $0.01 = $0.02; no answer"},
        {"change in ASCII", {1, "A", ProblemKind::Subtraction, 807, 854, 47, "0.57", false, 1}, TextForm::Ascii, "$8.54 - $8.07 = $0.47; answered 0.57"},
        {"items in ASCII", {1, "A", ProblemKind::Multiplication, 9, 950, 8550, "85.5.", false, 1}, TextForm::Ascii, "9 x $9.50 = $85.50; answered 85.5."},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(workedLine(c.problem, c.form), c.line) << "case: " << c.name;
    }
}

TEST(LessonResults, TextOfEveryPupil) {
    const std::string expected =
        "Results of the lesson\n"
        "Ann\n"
        "  addition: 2 of 3 right, median 5.0 seconds\n"
        "  subtraction: 0 of 1 right, median 7.5 seconds\n"
        "  missed:\n"
        "    $5.86 + $0.14 = $6.00; answered 1.5.2\n"
        "    $8.54 \u2212 $8.07 = $0.47; answered 0.57\n"
        "Bo\n"
        "  addition: 1 of 1 right, median 3.0 seconds\n"
        "  multiplication: 0 of 1 right, median 9.3 seconds\n"
        "  missed:\n"
        "    3 \u00d7 $1.25 = $3.75; answered .5\n";
    EXPECT_EQ(resultsText(sampleLesson(), TextForm::Unicode), expected);
    EXPECT_EQ(resultsText(LessonRecord{}, TextForm::Unicode), "");
}

TEST(LessonResults, AsciiTextHasNoByteBeyondAscii) {
    LessonRecord lesson = sampleLesson();
    lesson.problems[0].player = "Zo\xc3\xab \xe2\x99\xa5";  // an umlaut and a heart glyph
    const std::string text = resultsText(lesson, TextForm::Ascii);
    for (char c : text) {
        EXPECT_LT(static_cast<unsigned char>(c), 0x80) << text;
    }
    EXPECT_NE(text.find("\nZo? ?\n"), std::string::npos) << text;
    EXPECT_NE(text.find("$8.54 - $8.07 = $0.47"), std::string::npos) << text;
}

TEST(LessonResults, TableRowsForThePage) {
    const std::string expected =
        "pupil\tAnn\n"
        "kind\taddition\t2 of 3 right\t5.0\n"
        "kind\tsubtraction\t0 of 1 right\t7.5\n"
        "missed\t$5.86 + $0.14 = $6.00; answered 1.5.2\n"
        "missed\t$8.54 \u2212 $8.07 = $0.47; answered 0.57\n"
        "pupil\tBo\n"
        "kind\taddition\t1 of 1 right\t3.0\n"
        "kind\tmultiplication\t0 of 1 right\t9.3\n"
        "missed\t3 \u00d7 $1.25 = $3.75; answered .5\n";
    EXPECT_EQ(resultsTable(sampleLesson()), expected);
}

}  // namespace
