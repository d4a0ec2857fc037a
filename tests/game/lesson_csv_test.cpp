// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's CSV: its header, one row per problem, RFC 4180 quoting and formula-safe names.
#include "game/lesson_csv.h"

#include <gtest/gtest.h>

#include <string>

#include "game/lesson_fixture.h"

namespace {

TEST(LessonCsv, OneRowPerProblemWithNumbersAsNumbers) {
    const std::string expected =
        "game,player,kind,first,second,expected,answer,correct,seconds\r\n"
        "1,Ann,addition,1.00,2.00,3.00,3,1,4.0\r\n"
        "1,Bo,multiplication,3,1.25,3.75,.5,0,9.3\r\n"
        "1,Ann,addition,5.86,0.14,6.00,1.5.2,0,12.0\r\n"
        "1,Bo,addition,0.05,0.05,0.10,.10,1,3.0\r\n"
        "1,Ann,subtraction,8.07,8.54,0.47,0.57,0,7.5\r\n"
        "2,Ann,addition,9.50,9.50,19.00,19,1,5.0\r\n";
    EXPECT_EQ(lessonCsv(sampleLesson()), expected);
}

TEST(LessonCsv, NoProblemGivesTheHeaderAlone) {
    EXPECT_EQ(lessonCsv(LessonRecord{}),
              "game,player,kind,first,second,expected,answer,correct,seconds\r\n");
}

TEST(LessonCsv, TextFieldsAreQuotedOnlyWhenTheyMustBe) {
    struct Case {
        const char* name;
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {"plain", "Ann", "Ann"},
        {"empty answer", "", ""},
        {"a comma", "Lee, Jo", "\"Lee, Jo\""},
        {"a quote", "Al \"Ace\"", "\"Al \"\"Ace\"\"\""},
        {"a lone quote", "\"", "\"\"\"\""},
        {"a line feed", "a\nb", "\"a\nb\""},
        {"a carriage return inside", "a\rb", "\"a\rb\""},
        {"UTF-8 kept", "Zo\xc3\xab", "Zo\xc3\xab"},
        {"a formula", "=1+2", "'=1+2"},
        {"a plus", "+Max", "'+Max"},
        {"a minus", "-Lu", "'-Lu"},
        {"an at", "@SUM(A1)", "'@SUM(A1)"},
        {"a tab first", "\tX", "'\tX"},
        {"a carriage return first", "\rX", "\"'\rX\""},
        {"a formula with a comma", "=A1,B1", "\"'=A1,B1\""},
        {"an equals sign later", "Jo=Jo", "Jo=Jo"},
        {"a leading blank", " Ann", " Ann"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(csvTextField(c.text), c.field) << "case: " << c.name;
    }
}

TEST(LessonCsv, NamesAreQuotedInTheirRows) {
    LessonRecord lesson;
    lesson.problems = {{3, "Lee, \"J\"", ProblemKind::Subtraction, 50, 950, 900, "9", true, 0.04},
                       {3, "=cmd", ProblemKind::Addition, 1, 1, 2, "", false, 61.0}};
    const std::string csv = lessonCsv(lesson);
    EXPECT_NE(csv.find("\r\n3,\"Lee, \"\"J\"\"\",subtraction,0.50,9.50,9.00,9,1,0.0\r\n"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\r\n3,'=cmd,addition,0.01,0.01,0.02,,0,61.0\r\n"), std::string::npos)
        << csv;
}

}  // namespace
