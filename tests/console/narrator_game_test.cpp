// SPDX-License-Identifier: GPL-3.0-or-later
// The narrator at every wait of scripted games: the setup key by key, and whole games to the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/narrator.h"
#include "web/model_run.h"

namespace {

using Words = std::vector<std::string>;

// One key a wait: each character of a text step is a key of its own.
std::vector<std::string> keysOfSteps(const std::vector<web::Step>& steps) {
    std::vector<std::string> keys;
    for (const web::Step& step : steps) {
        if (step.rfind("text:", 0) == 0) {
            for (char c : step.substr(5)) {
                keys.emplace_back(1, c);
            }
        } else {
            keys.push_back(step);
        }
    }
    return keys;
}

std::string joined(const Words& words) {
    std::string out;
    for (const std::string& word : words) {
        out += (out.empty() ? "" : " | ") + word;
    }
    return out;
}

TEST(NarratorGame, SetupQuestionsTheirFieldsAndMessagesKeyByKey) {
    const std::vector<web::Step> steps{"2", "text:5",  "Enter",  "text:20", "Enter",
                                       "N", "N",       "N",      "Y",       "Y",
                                       "Y", "text:Al", "BSpace", "Enter"};
    web::ModelRun run = web::runModel(steps, 0, true);
    const std::vector<Words> expected{
        {"Pocketchanger", "by Quorvin Ashtrell", "12-22-2026",
         "How many players in this game (1-4)?", "ESC - Exit to DOS"},
        {"What would you like the winning score to be?"},
        {"5"},
        {"The score must be between 20 and 999"},
        {"2"},
        {"20"},
        {"Would you like to include MONEY ADDITION problems?"},
        {"Would you like to include MONEY SUBTRACTION problems?"},
        {"Would you like to include MONEY MULTIPLICATION problems?"},
        // The refusal, then the question it leads back to.
        {"You MUST select at at least one type of problem!",
         "Would you like to include MONEY ADDITION problems?"},
        {"Would you like to include MONEY SUBTRACTION problems?"},
        {"Would you like to include MONEY MULTIPLICATION problems?"},
        {"Player 1, please enter your name:"},
        {"A"},
        {"Al"},
        {"A"},
        {"Player 2, please enter your name:"},
    };
    std::vector<std::string> keys = keysOfSteps(steps);
    ASSERT_EQ(run.narrations.size(), expected.size());
    for (std::size_t wait = 0; wait < expected.size(); ++wait) {
        std::string after = wait == 0 ? "the first screen" : "after key " + keys[wait - 1];
        EXPECT_EQ(wordsOf(run.narrations[wait]), expected[wait])
            << "case: wait " << wait << ", " << after;
    }
}

// A row or a text without blanks, box lines, blocks or shades: what a listener can hear of it.
std::string bare(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        bool boxOrFill = byte == 0xE2 && i + 1 < utf8.size() &&
                         (utf8[i + 1] == '\x94' || utf8[i + 1] == '\x95' || utf8[i + 1] == '\x96');
        if (boxOrFill) {
            i += 2;
        } else if (byte == 0xC2 && i + 1 < utf8.size() && utf8[i + 1] == '\xA0') {
            i += 1;
        } else if (byte != ' ') {
            out += utf8[i];
        }
    }
    return out;
}

using Rows = std::vector<std::string>;

// The row that shows the marker, as bare text; "" when none does.
std::string rowShowing(const Rows& rows, const std::string& marker) {
    for (const std::string& row : rows) {
        if (bare(row).find(bare(marker)) != std::string::npos) {
            return bare(row);
        }
    }
    return "";
}

// Whether a row shows the marker that did not show it so before.
bool newlyShows(const Rows& before, const Rows& now, const std::string& marker) {
    std::string row = rowShowing(now, marker);
    return !row.empty() && row != rowShowing(before, marker);
}

template <typename Test>
int indexOf(const Words& words, Test test) {
    auto at = std::find_if(words.begin(), words.end(), test);
    return at == words.end() ? -1 : static_cast<int>(at - words.begin());
}

int indexOfWord(const Words& words, const std::string& word) {
    return indexOf(words, [&](const std::string& each) { return each == word; });
}

bool startsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "4 2": the two dice.
bool isDice(const std::string& word) {
    return word.size() == 3 && isDigit(word[0]) && word[1] == ' ' && isDigit(word[2]);
}

// "Ann - $5.40": a player's money.
bool isMoney(const std::string& word) {
    std::size_t sign = word.find(" - $");
    return sign != std::string::npos && word.size() >= sign + 8 && word[word.size() - 3] == '.' &&
           isDigit(word.back());
}

bool isPrice(const std::string& word) {
    return contains(word, " at $") || startsWith(word, "and pay $");
}

bool holdsInOrder(const Words& words, const Words& parts) {
    auto from = words.begin();
    for (const std::string& part : parts) {
        from = std::find(from, words.end(), part);
        if (from == words.end()) {
            return false;
        }
        ++from;
    }
    return true;
}

struct Heard {
    int rolls = 0;
    int problems = 0;
    int typed = 0;
    int verdicts = 0;
    int lotteries = 0;
    int bonuses = 0;
    int wins = 0;
};

const Words problemEnds{"Total purchase is:", "Your change is:", "Your total is:"};

void checkParts(const Rows& now, const Narration& narration, const std::string& said) {
    for (const SpokenPart& part : narration.parts) {
        EXPECT_TRUE(contains(bare(now[static_cast<std::size_t>(part.row - 1)]), bare(part.text)))
            << "a part not on its row, " << said;
        EXPECT_FALSE(contains(part.text, "\xE2\x94") || contains(part.text, "\xE2\x95"))
            << "a box line, " << said;
        EXPECT_FALSE(contains(part.text, "$ ")) << "an amount in pieces, " << said;
    }
}

// The row under the dice's labels, where their digits show.
std::string diceRow(const Rows& rows) {
    for (std::size_t row = 0; row + 1 < rows.size(); ++row) {
        if (contains(bare(rows[row]), "Die1")) {
            return rows[row + 1];
        }
    }
    return "";
}

void checkRoll(const Rows& before, const Rows& now, const Words& words, const std::string& said,
               Heard& heard) {
    ++heard.rolls;
    int roll = indexOf(
        words, [](const std::string& w) { return contains(w, ", you rolled a total of "); });
    ASSERT_GE(roll, 0) << "the roll, " << said;
    EXPECT_TRUE(contains(rowShowing(now, "you rolled a total of"),
                         bare(words[static_cast<std::size_t>(roll)])))
        << "the roll whole, " << said;
    // Dice that show what they showed last time are not said again; the total is.
    int dice = indexOf(words, isDice);
    EXPECT_EQ(dice >= 0, diceRow(before) != diceRow(now)) << "the dice, " << said;
    EXPECT_LT(dice, roll) << "the dice before the roll, " << said;
    int square = indexOf(
        words, [](const std::string& w) { return w == "You are in the" || w == "THE LOTTERY!"; });
    EXPECT_GT(square, roll) << "the roll before the square, " << said;
    if (rowShowing(now, "Here you buy:").empty()) {
        return;
    }
    ++heard.problems;
    int prices = 0;
    for (const std::string& row : now) {
        prices += contains(bare(row), "at$") || contains(bare(row), "andpay$") ? 1 : 0;
    }
    EXPECT_EQ(std::count_if(words.begin(), words.end(), isPrice), prices)
        << "every price, " << said;
    int here = indexOfWord(words, "Here you buy:");
    int price = indexOf(words, isPrice);
    int end = indexOf(words, [](const std::string& w) {
        return std::find(problemEnds.begin(), problemEnds.end(), w) != problemEnds.end();
    });
    EXPECT_TRUE(square < here && here < price && price < end) << "the problem in order, " << said;
    EXPECT_EQ(words.back(), "$") << "the empty answer last, " << said;
}

void checkVerdict(const Words& words, const std::string& said, Heard& heard) {
    ++heard.verdicts;
    int verdict = indexOf(words, [](const std::string& w) {
        return startsWith(w, "Very good, ") || startsWith(w, "Sorry, ");
    });
    ASSERT_GE(verdict, 0) << "the verdict, " << said;
    int money = indexOf(words, isMoney);
    EXPECT_GT(money, verdict) << "the money after the verdict, " << said;
    int next = indexOf(words, [](const std::string& w) {
        return contains(w, "press ENTER to roll") || w == "CONGRATULATIONS";
    });
    EXPECT_GT(next, money) << "the verdict and the money before what follows, " << said;
}

void checkWin(const Words& words, const std::string& said, Heard& heard) {
    ++heard.wins;
    int at = indexOfWord(words, "CONGRATULATIONS");
    ASSERT_GE(at, 0) << said;
    ASSERT_LT(at + 1, static_cast<int>(words.size())) << said;
    std::string winner = words[static_cast<std::size_t>(at + 1)];
    EXPECT_TRUE(winner == "Ann" || winner == "Bob") << said;
    EXPECT_TRUE(holdsInOrder(
        words, {"CONGRATULATIONS", winner, "You have won the", "game!", "Press ENTER"}))
        << said;
    EXPECT_EQ(words.back(), "Press ENTER") << said;
}

// What one wait of a whole game must say, given the wait before it and the key between.
void checkWait(const Rows& before, const Rows& now, const Narration& narration,
               const std::string& key, const std::string& where, Heard& heard) {
    const Words words = wordsOf(narration);
    const std::string said = where + ": " + joined(words);
    checkParts(now, narration, said);
    if (now == before) {
        EXPECT_TRUE(narration.parts.empty()) << "nothing new, " << said;
    }
    if (newlyShows(before, now, "you rolled a total of")) {
        checkRoll(before, now, words, said, heard);
    }
    bool typedAnswer = key.size() == 1 && (isDigit(key[0]) || key[0] == '.') &&
                       !rowShowing(before, "Here you buy:").empty() &&
                       !rowShowing(now, "Here you buy:").empty();
    if (typedAnswer) {
        ++heard.typed;
        ASSERT_EQ(narration.parts.size(), 1U) << "only the key typed, " << said;
        EXPECT_EQ(narration.parts[0].edit, (LineEdit{0, key})) << said;
        EXPECT_TRUE(narration.parts[0].text.ends_with(key)) << said;
    }
    if (key == "Enter" &&
        (newlyShows(before, now, "Very good, ") || newlyShows(before, now, "Sorry, "))) {
        checkVerdict(words, said, heard);
    }
    if (newlyShows(before, now, "Winning numbers are")) {
        ++heard.lotteries;
        int prize = indexOf(
            words, [](const std::string& w) { return w.ends_with("PLACE!") || w == "Sorry"; });
        EXPECT_GT(prize, indexOfWord(words, "Winning numbers are")) << said;
    }
    if (newlyShows(before, now, "BONUS ROOM")) {
        ++heard.bonuses;
        int prize = indexOf(words, [](const std::string& w) { return startsWith(w, "You win $"); });
        EXPECT_GT(prize, indexOfWord(words, "BONUS ROOM")) << said;
    }
    if (newlyShows(before, now, "CONGRATULATIONS")) {
        checkWin(words, said, heard);
    }
}

TEST(NarratorGame, WholeGamesSayEachRollProblemVerdictPrizeAndTheWinnerInOrder) {
    // Clocks whose games pass the lottery and a bonus room.
    for (int later : {7, 0}) {
        std::vector<web::Step> steps = web::wholeGameSteps(later);
        ASSERT_FALSE(steps.empty()) << "case: clock " << later << ", the bot reached no win";
        web::ModelRun run = web::runModel(steps, later, true);
        std::vector<std::string> keys = keysOfSteps(steps);
        ASSERT_EQ(run.waits.size(), keys.size() + 1) << "case: clock " << later;
        Heard heard;
        for (std::size_t wait = 1; wait < run.waits.size(); ++wait) {
            std::string where = "case: clock " + std::to_string(later) + ", wait " +
                                std::to_string(wait) + " after key " + keys[wait - 1];
            checkWait(run.waits[wait - 1], run.waits[wait], run.narrations[wait], keys[wait - 1],
                      where, heard);
        }
        std::string counts = "case: clock " + std::to_string(later);
        EXPECT_GT(heard.rolls, 10) << counts;
        EXPECT_GT(heard.problems, 3) << counts;
        EXPECT_GT(heard.typed, 10) << counts;
        EXPECT_GT(heard.verdicts, 3) << counts;
        EXPECT_EQ(heard.wins, 1) << counts;
        if (later == 7) {
            EXPECT_GT(heard.lotteries, 0) << counts;
            EXPECT_GT(heard.bonuses, 0) << counts;
        }
    }
}

}  // namespace
