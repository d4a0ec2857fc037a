// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the narrator on made screens: what each kind of change says, and in what order.
#include "console/narrator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_text.h"

namespace {

using Words = std::vector<std::string>;

// A screen with the order its text was written in, one write a cell.
struct Drawn {
    Screen screen{};
    WriteOrder order{};
};

struct Write {
    int row;
    int column;
    std::string text;
};

// Each text written at (row, column), 1-based, after the ones before it; with `afresh`, the
// whole screen is cleared first, as a new page is drawn. A glyph over another one covers it.
Drawn drawn(const std::vector<Write>& writes, bool afresh = false) {
    Drawn out;
    if (afresh) {
        noteClear(out.order);
    }
    for (const Write& each : writes) {
        std::string codes = fromUtf8(each.text);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            Cell& cell = out.screen.at(each.row, each.column + static_cast<int>(i));
            auto code = static_cast<unsigned char>(codes[i]);
            auto index =
                static_cast<std::size_t>((each.row - 1) * screenColumns + each.column - 1) + i;
            noteWrite(out.order, index, cell.character != ' ' && cell.character != code);
            cell.character = code;
        }
    }
    return out;
}

std::string repeat(const std::string& glyph, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += glyph;
    }
    return out;
}

// A box with walls at columns 10 and 31, rows 5 to 11, and its lines from column 12.
std::vector<Write> boxed(const std::vector<std::string>& lines, std::vector<Write> more = {}) {
    std::vector<Write> writes{{5, 10, "┌" + repeat("─", 20) + "┐"},
                              {11, 10, "└" + repeat("─", 20) + "┘"}};
    for (int row = 6; row <= 10; ++row) {
        writes.push_back({row, 10, "│" + std::string(20, ' ') + "│"});
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].empty()) {
            writes.push_back({6 + static_cast<int>(i), 12, lines[i]});
        }
    }
    writes.insert(writes.end(), more.begin(), more.end());
    return writes;
}

std::vector<Write> afterThat(std::vector<Write> first, const std::vector<Write>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

constexpr int squareWidth = 6;

Words said(const Drawn& before, const Drawn& now, NarrationRules rules = {squareWidth}) {
    return wordsOf(narrate(before.screen, now.screen, now.order, rules));
}

struct SaidCase {
    const char* name;
    std::vector<Write> now;
    Words expected;
};

void expectEachSaid(const std::vector<Write>& before, const std::vector<SaidCase>& cases) {
    for (const SaidCase& c : cases) {
        EXPECT_EQ(said(drawn(before), drawn(c.now)), c.expected) << "case: " << c.name;
    }
}

TEST(Narrator, FirstUpdateSaysEveryLineAndTheSameScreenAgainNothing) {
    Drawn rows = drawn({{1, 33, "Pocketchanger"},
                        {12, 1, "How many players (1-4)?"},
                        {24, 1, "ESC - Exit to DOS"}});
    EXPECT_EQ(said(Drawn{}, rows),
              (Words{"Pocketchanger", "How many players (1-4)?", "ESC - Exit to DOS"}));
    EXPECT_EQ(said(rows, rows), Words{});
}

TEST(Narrator, APageDrawnAfreshIsReadTopToBottomAnUpdateAsItWasWritten) {
    // As the title header is drawn: the date before the line above it.
    const std::vector<Write> header{
        {1, 33, "Pocketchanger"}, {3, 35, "12-22-2026"}, {2, 30, "by Quorvin Ashtrell"}};
    EXPECT_EQ(said(Drawn{}, drawn(header, true)),
              (Words{"Pocketchanger", "by Quorvin Ashtrell", "12-22-2026"}));
    EXPECT_EQ(said(Drawn{}, drawn(header, false)),
              (Words{"Pocketchanger", "12-22-2026", "by Quorvin Ashtrell"}));
}

TEST(Narrator, ALineTypedIntoSaysOnlyTheWordTypedOrTakenBack) {
    struct Case {
        const char* name;
        std::string before;
        std::string now;
        Words said;
        std::optional<LineEdit> edit;
    };
    const Case cases[] = {
        {"unchanged", "name: Ann", "name: Ann", {}, std::nullopt},
        {"a letter typed", "name: An", "name: Ann", {"Ann"}, LineEdit{0, "n"}},
        {"the first letter of a word", "name:", "name: A", {"A"}, LineEdit{0, " A"}},
        {"a digit after a blank", "play: 1", "play: 1 2", {"2"}, LineEdit{0, " 2"}},
        {"a letter taken back", "name: Ann", "name: An", {"An"}, LineEdit{1, ""}},
        {"the last word taken back", "name: A", "name:", {"name:"}, LineEdit{2, ""}},
        {"something else in its place",
         "Ann - $  5.00",
         "Ann - $ 15.00",
         {"Ann - $15.00"},
         std::nullopt},
        {"a new line", "", "How many players?", {"How many players?"}, std::nullopt},
        {"a line wiped", "Very good, Ann", "", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<Write> before;
        std::vector<Write> now;
        if (!c.before.empty()) {
            before.push_back({12, 1, c.before});
        }
        now.push_back({12, 1, c.now + std::string(20, ' ')});
        Narration narration =
            narrate(drawn(before).screen, drawn(now).screen, drawn(now).order, {squareWidth});
        EXPECT_EQ(wordsOf(narration), c.said) << "case: " << c.name;
        std::optional<LineEdit> edit;
        if (!narration.parts.empty()) {
            edit = narration.parts.front().edit;
            EXPECT_EQ(narration.parts.front().row, 12) << "case: " << c.name;
        }
        EXPECT_EQ(edit, c.edit) << "case: " << c.name;
    }
}

TEST(Narrator, OutsideTheBoxesPiecesThreeBlanksApartAreHeardOnTheirOwn) {
    const std::vector<Write> before{
        {2, 1, "Ann - $  5.00"}, {2, 30, "by Someone"}, {2, 66, "Bob - $  5.00"}};
    expectEachSaid(before,
                   {
                       {"one piece changed",
                        {{2, 1, "Ann - $ 15.00"}, {2, 30, "by Someone"}, {2, 66, "Bob - $  5.00"}},
                        {"Ann - $15.00"}},
                       {"two pieces changed, in the order written",
                        {{2, 66, "Bob - $  4.00"}, {2, 30, "by Someone"}, {2, 1, "Ann - $  6.00"}},
                        {"Bob - $4.00", "Ann - $6.00"}},
                       {"two blanks do not part a piece",
                        {{2, 1, "Ann - $  5.00"}, {2, 30, "by Someone"}, {2, 66, "Bob - $  5.0x"}},
                        {"Bob - $5.0x"}},
                   });
}

TEST(Narrator, ABoxSaysAllItHoldsFromItsFirstChangedLineOn) {
    const std::vector<Write> before =
        boxed({"Ann", "You are in the", "Toy Store", "Total is:", "$"});
    expectEachSaid(before, {
                               {"a new message",
                                boxed({"Bob", "You are in the", "Shoe Store", "Total is:", "$"}),
                                {"Bob", "You are in the", "Shoe Store", "Total is:", "$"}},
                               {"from the first change on",
                                boxed({"Ann", "You are in the", "Shoe Store", "Total is:", "$"}),
                                {"Shoe Store", "Total is:", "$"}},
                               {"a field on its last line",
                                boxed({"Ann", "You are in the", "Toy Store", "Total is:", "$5"}),
                                {"$5"}},
                               {"the same message again, its last lines wiped",
                                boxed({"Ann", "You are in the", "Toy Store"}),
                                {"Ann", "You are in the", "Toy Store"}},
                               {"unchanged, beside a change outside it",
                                boxed({"Ann", "You are in the", "Toy Store", "Total is:", "$"},
                                      {{20, 12, "Very good"}}),
                                {"Very good"}},
                           });
}

TEST(Narrator, WhatWasWrittenFirstIsHeardFirstWhereverItStands) {
    // The roll's line below the box, and the next prompt above the verdict, as a turn writes.
    const std::vector<Write> before = boxed({"Ann"}, {{20, 12, "Ann press ENTER"}});
    expectEachSaid(before,
                   {
                       {"the roll before the message it leads to",
                        afterThat({{20, 12, "Ann, you rolled 6"}},
                                  boxed({"Ann", "You are in the", "Toy Store"})),
                        {"Ann, you rolled 6", "You are in the", "Toy Store"}},
                       {"the verdict before the prompt after it",
                        boxed({"Ann"}, {{21, 12, "Very good, Ann"},
                                        {2, 1, "Ann - $ 6.00"},
                                        {20, 12, "Bob press ENTER"}}),
                        {"Very good, Ann", "Ann - $6.00", "Bob press ENTER"}},
                       {"a line covered and drawn again is heard again",
                        afterThat({{20, 12, "Ann, you rolled 6"}},
                                  boxed({"BONUS ROOM"}, {{20, 12, "Ann press ENTER  "}})),
                        {"BONUS ROOM", "Ann press ENTER"}},
                       {"a line left as it was is heard after the line above it",
                        afterThat({{21, 12, "Sorry"}}, boxed({"Bob", "You are in the", "Toy Store"},
                                                             {{20, 12, "Ann press ENTER"}})),
                        {"Sorry", "Bob", "You are in the", "Toy Store"}},
                   });
}

TEST(Narrator, TheBoardsSquaresKeepTheirTokensToThemselves) {
    auto walls = [](int width) {
        return "│" + std::string(static_cast<std::size_t>(width), ' ') + "│";
    };
    auto ring = [&](const std::string& square, const std::string& wide) {
        return std::vector<Write>{{4, 4, walls(squareWidth)},
                                  {4, 30, walls(squareWidth + 2)},
                                  {4, 6, square},
                                  {4, 32, wide}};
    };
    const Drawn before = drawn(ring(" ", " "));
    struct Case {
        const char* name;
        std::vector<Write> now;
        NarrationRules rules;
        Words expected;
    };
    const Case cases[] = {
        {"a token arrives in a square", ring("Φ", " "), {squareWidth}, {}},
        {"a token in a wider box", ring(" ", "Φ"), {squareWidth}, {"Φ"}},
        {"both, with no square width given", ring("Φ", "Ω"), {}, {"Φ", "Ω"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(said(before, drawn(c.now), c.rules), c.expected) << "case: " << c.name;
    }
}

TEST(Narrator, TextIsSaidWithoutBoxLinesFillsOrRunsOfBlanks) {
    struct Case {
        const char* name;
        std::string row;
        Words expected;
    };
    const Case cases[] = {
        {"words kept, blanks as one", "  How many  players? ", {"How many players?"}},
        {"shade and blocks left out", "  ▒ █▄▀▌▐░▓ Die 1", {"Die 1"}},
        {"an amount reads whole", "Ann - $  5.00  $ 20.00", {"Ann - $5.00 $20.00"}},
        {"a lone dollar sign stays", "Total: $  ", {"Total: $"}},
        {"letters beyond ASCII kept", "José £ Φ", {"José £ Φ"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(said(Drawn{}, drawn({{12, 1, c.row}})), c.expected) << "case: " << c.name;
    }
}

}  // namespace
