// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the line mode's writer: made updates, and the narrator's words of whole games.
#include "terminal/line_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness/line_reading.h"
#include "web/model_run.h"

namespace {

SpokenPart part(int row, const std::string& text) {
    return {row, 1, text, std::nullopt};
}

SpokenPart edit(int row, const std::string& text, std::size_t erased, const std::string& added) {
    return {row, 1, text, LineEdit{erased, added}};
}

TEST(LineWriter, EachPartOnLinesOfItsOwnAndWhatIsTypedWhereItIsTyped) {
    struct Case {
        const char* name;
        std::vector<Narration> before;  // written first, their bytes not checked
        Narration update;
        int width;
        std::string bytes;
    };
    const Case cases[] = {
        {"a part a line, the last left open", {}, {{part(1, "A"), part(2, "B")}}, 80, "A\r\nB"},
        {"wrapped at word boundaries",
         {},
         {{part(12, "What would you like the winning score to be?")}},
         20,
         "What would you like\r\nthe winning score to\r\nbe?"},
        {"a word longer than a line broken where the line ends",
         {},
         {{part(1, "abcdefghij")}},
         4,
         "abcd\r\nefgh\r\nij"},
        {"the next update on a line of its own", {{{part(1, "A")}}}, {{part(2, "B")}}, 80, "\r\nB"},
        {"a character typed echoed on the open line",
         {{{part(12, "Name:")}}},
         {{edit(12, "A", 0, " A")}},
         80,
         " A"},
        {"Backspace takes a character back",
         {{{part(12, "Name: An")}}},
         {{edit(12, "A", 1, "")}},
         80,
         "\b \b"},
        {"an edit of another line written whole on a line of its own",
         {{{part(13, "play:")}}},
         {{edit(14, "2", 0, " 2")}},
         80,
         "\r\n2"},
        {"an echo past a full line goes on to the next",
         {{{part(12, "abcde")}}},
         {{edit(12, "abcdef", 0, "f")}},
         5,
         "\r\nf"},
        {"what cannot be taken back on this line is written whole",
         {{{part(12, "abcdef")}}},
         {{edit(12, "abcd", 2, "")}},
         5,
         "\r\nabcd"},
        {"the echo, then what the key led to",
         {{{part(18, "$")}}},
         {{edit(18, "$5", 0, "5"), part(21, "Very good, Ann")}},
         80,
         "5\r\nVery good, Ann"},
    };
    for (const Case& c : cases) {
        LineWriterState state;
        for (const Narration& earlier : c.before) {
            linesOf(state, earlier, c.width);
        }
        EXPECT_EQ(linesOf(state, c.update, c.width), c.bytes) << "case: " << c.name;
        EXPECT_EQ(closingBytes(state), "\r\n") << "case: " << c.name;
    }
    EXPECT_EQ(closingBytes(LineWriterState{}), "");
}

// Without a UTF-8 locale no byte beyond ASCII goes out: each glyph as the screen writer shows
// it there, a box's as the plain character like it, one with no code page glyph as "?".
TEST(LineWriter, WithoutUtf8EachGlyphAsItsAsciiStandIn) {
    struct Case {
        const char* name;
        Narration update;
        std::string bytes;
    };
    const Case cases[] = {
        {"a token and a name", {{part(8, "Φ - Ann"), part(9, "Ω - José")}}, "F - Ann\r\nO - Jose"},
        {"a line and a corner", {{part(1, "─┌")}}, "-+"},
        {"no glyph in the code page", {{part(1, "€5")}}, "?5"},
        {"a typed letter echoed", {{part(12, "Name:"), edit(12, "Name: ñ", 0, " ñ")}}, "Name: n"},
    };
    for (const Case& c : cases) {
        LineWriterState state;
        state.ascii = true;
        const std::string bytes = linesOf(state, c.update, 80);
        EXPECT_EQ(bytes, c.bytes) << "case: " << c.name;
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(),
                                [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
            << "case: " << c.name;
    }
}

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& word : words) {
        out += (out.empty() ? "" : " ") + word;
    }
    return out;
}

std::string withoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

TEST(LineWriter, AWholeGameAsLinesOfAnyWidthSaysTheNarratorsWords) {
    std::vector<web::Step> steps = web::wholeGameSteps(7);
    ASSERT_FALSE(steps.empty());
    web::ModelRun run = web::runModel(steps, 7, true);
    for (int width : {80, 40, 12}) {
        LineWriterState state;
        std::string session;
        for (std::size_t wait = 0; wait < run.narrations.size(); ++wait) {
            const Narration& narration = run.narrations[wait];
            LineWriterState before = state;
            std::string bytes = linesOf(state, narration, width);
            session += bytes;
            std::string where =
                "case: width " + std::to_string(width) + ", wait " + std::to_string(wait);
            EXPECT_EQ(bytes.find('\x1b'), std::string::npos) << where;
            // An update that echoes nothing shows the words the page's live region speaks.
            bool echoes = std::any_of(narration.parts.begin(), narration.parts.end(),
                                      [&](const SpokenPart& p) {
                                          return p.edit && before.open && p.row == before.openRow;
                                      });
            // Lines narrower than a word break it: only its letters are the same then.
            std::string heard = harness::heardText(harness::linesOfOutput(bytes));
            std::string words = joined(wordsOf(narration));
            if (!echoes && width >= 40) {
                EXPECT_EQ(heard, words) << where;
            } else if (!echoes) {
                EXPECT_EQ(withoutBlanks(heard), withoutBlanks(words)) << where;
            }
        }
        for (const std::string& line : harness::linesOfOutput(session)) {
            EXPECT_LE(harness::cellCount(line), width) << "case: width " << width << ": " << line;
        }
        std::string heard = withoutBlanks(harness::heardText(harness::linesOfOutput(session)));
        for (std::string name : {"Ann", "Bob"}) {
            EXPECT_NE(heard.find("pleaseenteryourname:" + name), std::string::npos)
                << "case: width " << width << ", the name typed after its prompt";
        }
        EXPECT_NE(heard.find("CONGRATULATIONS"), std::string::npos) << "case: width " << width;
    }
}

}  // namespace

// What follows the game keeps to the width too, each of its lines wrapped on its own.
TEST(LineWriter, TextAfterTheGameIsWrappedLineByLine) {
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::string lines;
    };
    const Case cases[] = {
        {"fits", "Ann\n3 of 3 right\n", 20, "Ann\n3 of 3 right\n"},
        {"wraps at a blank", "addition: 3 of 3 right\n", 12, "addition: 3\nof 3 right\n"},
        {"a word longer than the line", "$8.54 − $8.07 = $0.47\n", 4,
         "$8.5\n4 −\n$8.0\n7 =\n$0.4\n7\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrappedText(c.text, c.width), c.lines) << "case: " << c.name;
    }
}
