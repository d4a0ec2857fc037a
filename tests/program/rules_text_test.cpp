// SPDX-License-Identifier: GPL-3.0-or-later
// How to play: the words a player reads, and every number in them one the game's tables hold.
#include "program/rules_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "board/board.h"
#include "console/picture.h"
#include "game/game_state.h"
#include "game/problem_kinds.h"
#include "game/rule_amounts.h"

namespace {

std::string sectionText(const RulesSection& section) {
    std::string text = section.heading + "\n";
    for (const RulesEntry& entry : section.entries) {
        text += entry.term + ": " + entry.text + "\n";
    }
    return text;
}

std::string allText(const GameRules& rules) {
    std::string text;
    for (const RulesSection& section : rules.play) {
        text += sectionText(section);
    }
    return text + sectionText(rules.keys) + winningAmountHint();
}

const RulesSection* sectionNamed(const GameRules& rules, const std::string& heading) {
    if (rules.keys.heading == heading) {
        return &rules.keys;
    }
    for (const RulesSection& section : rules.play) {
        if (section.heading == heading) {
            return &section;
        }
    }
    return nullptr;
}

// What a player must be able to read, section by section.
TEST(RulesText, SaysWhatThePlayersNeed) {
    struct Case {
        const char* name;
        const char* section;
        std::string words;
    };
    // clang-format off
    const Case cases[] = {
        {"the ring", "The board", "a ring of 36 squares"},
        {"the start", "The board", "starts on square 1, the Bank"},
        {"the bonus rooms", "The board", "squares 10, 17 and 30: pays the stake"},
        {"the lottery square", "The board", "square 19: pick 3 numbers."},
        {"a store on three squares", "The board", "Toy Store (squares 2, 13 and 28)"},
        {"a store on one square", "The board", "Electric Co. (square 11)"},
        {"the last store", "The board", "Water Company (square 36)"},
        {"the roll", "A turn", "presses ENTER to roll 2 dice"},
        {"the dice's totals", "A turn", "2 to 12 squares"},
        {"the stake", "A turn", "from $0.16 to $0.75"},
        {"the bank", "A turn", "A move beyond square 36 passes the Bank and pays $5.00"},
        {"two prices", "Stores", "the total of two prices, each $0.01 to $9.50"},
        {"the change", "Stores", "payment of $0.50 to $9.50 for a price of $0.50 to $9.50"},
        {"the items", "Stores", "the total of 2 to 9 items at one price of $0.01 to $9.50"},
        {"a right answer", "Stores", "earns twice the stake ($0.32 to $1.50)"},
        {"a wrong answer", "Stores", "costs the stake ($0.16 to $0.75)"},
        {"no debt", "Stores", "never falls below $0.00"},
        {"the bonus", "Bonus rooms", "pays the stake ($0.16 to $0.75)"},
        {"the picks", "The lottery", "Type 3 different numbers from 1 to 9"},
        {"three matches", "The lottery", "3 numbers: 1st place, 3 times the stake."},
        {"two matches", "The lottery", "2 numbers: 2nd place, twice the stake."},
        {"one match", "The lottery", "1 number: 3rd place, the stake."},
        {"no match", "The lottery", "None: nothing."},
        {"the start money", "Winning", "Everyone starts with $5.00"},
        {"the winning range", "Winning", "type 20 to 999 and press Enter; N keeps $100."},
        {"the players", "Keys", "1 to 4: the number of players"},
        {"the winning keys", "Keys", "20 to 999, or N: the winning score"},
        {"the names", "Keys", "up to 10 characters"},
        {"the roll key", "Keys", "press ENTER to roll the dice"},
        {"the lottery keys", "Keys", "1 to 9: the lottery's 3 numbers"},
        {"the way out", "Keys", "Esc: leaves the game, but not at the winning score"},
    };
    // clang-format on
    const GameRules rules = gameRules();
    for (const Case& c : cases) {
        const RulesSection* section = sectionNamed(rules, c.section);
        ASSERT_NE(section, nullptr) << "case: " << c.name;
        EXPECT_NE(sectionText(*section).find(c.words), std::string::npos)
            << "case: " << c.name << "\n"
            << sectionText(*section);
    }
}

// Every number in the text, such as "36" or "0.75", in the order written.
std::vector<std::string> numbersIn(const std::string& text) {
    auto digit = [&](std::size_t at) {
        return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
    };
    std::vector<std::string> numbers;
    for (std::size_t at = 0; at < text.size();) {
        if (!digit(at)) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (digit(end)) {
            ++end;
        }
        if (end + 1 < text.size() && text[end] == '.' && digit(end + 1)) {
            for (++end; digit(end); ++end) {
            }
        }
        numbers.push_back(text.substr(at, end - at));
        at = end;
    }
    return numbers;
}

// The numbers the tables hold, in the forms the rules print them.
std::set<std::string> tableNumbers() {
    std::set<std::string> numbers;
    auto whole = [&](int value) { numbers.insert(std::to_string(value)); };
    auto cents = [&](int value) {
        numbers.insert(formatPicture("#.##", static_cast<double>(value) / 100.0));
    };
    for (int square = 1; square <= boardSquareCount; ++square) {
        whole(square);  // a square's number, whatever stands on it
    }
    whole(diceCount);
    whole(diceCount * dieFaces);
    for (int stakes : {rightAnswerStakes, wrongAnswerStakes, bonusRoomStakes}) {
        cents(stakes * stakeCents.low);
        cents(stakes * stakeCents.high);
    }
    for (const ProblemKindRules& kind : problemKinds) {
        if (kind.kind == ProblemKind::Multiplication) {
            whole(kind.first.low);
            whole(kind.first.high);
        } else {
            cents(kind.first.low);
            cents(kind.first.high);
        }
        cents(kind.second.low);
        cents(kind.second.high);
    }
    cents(0);  // no money left
    cents(static_cast<int>(bankPayment * 100));
    cents(static_cast<int>(startingMoney * 100));
    for (int value = 0; value <= lotteryPicks; ++value) {
        whole(value);  // matches, places and stakes of the lottery
    }
    whole(lotteryNumber.low);
    whole(lotteryNumber.high);
    whole(lowestWinningAmount);
    whole(highestWinningAmount);
    whole(static_cast<int>(defaultWinningAmount));
    whole(playerSlots);
    whole(static_cast<int>(longestName));
    whole(0);  // the lowest digit of an answer
    whole(9);  // the highest
    return numbers;
}

TEST(RulesText, EveryNumberIsOneTheTablesHold) {
    const std::string text = allText(gameRules());
    const std::set<std::string> known = tableNumbers();
    const std::vector<std::string> numbers = numbersIn(text);
    for (const std::string& number : numbers) {
        EXPECT_EQ(known.count(number), 1u) << "case: " << number << " in the rules";
    }
    EXPECT_GT(numbers.size(), 40u) << "the rules name too few numbers to be read from the tables";
}

// Each amount printed as the game's own picture prints it, beside the amount in the tables.
TEST(RulesText, AmountsAreTheGamesOwn) {
    struct Case {
        const char* name;
        std::string words;
    };
    auto money = [](double dollars) { return formatPicture("$#.##", dollars); };
    const Case cases[] = {
        {"the bank", "pays " + money(bankPayment)},
        {"the start", "starts with " + money(startingMoney)},
        {"the stake", money(stakeCents.low / 100.0) + " to " + money(stakeCents.high / 100.0)},
        {"a right answer", money(rightAnswerStakes * stakeCents.high / 100.0)},
        {"the winning range",
         std::to_string(lowestWinningAmount) + " to " + std::to_string(highestWinningAmount)},
    };
    const std::string text = allText(gameRules());
    for (const Case& c : cases) {
        EXPECT_NE(text.find(c.words), std::string::npos) << "case: " << c.name;
    }
}

// Every place with a name is in the rules beside its squares, as the board table holds them.
TEST(RulesText, EveryStoreWithItsSquares) {
    const RulesSection board = gameRules().play.front();
    const std::string text = sectionText(board);
    for (int square = 1; square <= boardSquareCount; ++square) {
        const Place place = placeOf(square);
        if (place == Place::Bank || place == Place::BonusRoom || place == Place::Lottery) {
            continue;
        }
        const std::string name(placeText(place));
        const std::size_t at = text.find(name + " (square");
        ASSERT_NE(at, std::string::npos) << "case: " << name;
        const std::string listed = text.substr(at, text.find(')', at) - at);
        const std::vector<std::string> squares = numbersIn(listed);
        EXPECT_NE(std::find(squares.begin(), squares.end(), std::to_string(square)), squares.end())
            << "case: " << name << " on square " << square << " in " << listed;
    }
}

TEST(RulesText, TheWinningHintIsShort) {
    EXPECT_EQ(winningAmountHint(), "20 to 999; N keeps $100");
}

}  // namespace
