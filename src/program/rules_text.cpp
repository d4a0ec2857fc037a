// SPDX-License-Identifier: GPL-3.0-or-later
// How to play, in words made from the game's own tables: for the manual, the page and --help.
#include "program/rules_text.h"

#include <cstddef>
#include <string_view>

#include "board/board.h"
#include "game/game_state.h"
#include "game/problem_kinds.h"
#include "game/rule_amounts.h"

namespace {

std::string number(int value) {
    return std::to_string(value);
}

std::string dollars(int cents) {
    const int rest = cents % 100;
    return "$" + number(cents / 100) + (rest < 10 ? ".0" : ".") + number(rest);
}

std::string dollars(float amount) {
    return dollars(static_cast<int>(amount * 100.0f + 0.5f));
}

// Whole amounts such as the winning amount are named without cents, as players type them.
std::string wholeDollars(float amount) {
    return "$" + number(static_cast<int>(amount));
}

std::string range(int low, int high) {
    return number(low) + " to " + number(high);
}

std::string centsRange(const DrawRange& cents) {
    return dollars(cents.low) + " to " + dollars(cents.high);
}

std::string stakes(int count) {
    switch (count) {
        case 1:
            return "the stake";
        case 2:
            return "twice the stake";
        default:
            return number(count) + " times the stake";
    }
}

std::string stakesRange(int count) {
    return dollars(count * stakeCents.low) + " to " + dollars(count * stakeCents.high);
}

std::string ordinal(int place) {
    switch (place) {
        case 1:
            return "1st";
        case 2:
            return "2nd";
        case 3:
            return "3rd";
        default:
            return number(place) + "th";
    }
}

// "square 7" or "squares 3, 17 and 30", in the order of the board.
std::string squaresOf(Place place) {
    std::vector<int> squares;
    for (int square = 1; square <= boardSquareCount; ++square) {
        if (placeOf(square) == place) {
            squares.push_back(square);
        }
    }
    std::string text = squares.size() == 1 ? "square " : "squares ";
    for (std::size_t i = 0; i < squares.size(); ++i) {
        if (i > 0) {
            text += i + 1 == squares.size() ? " and " : ", ";
        }
        text += number(squares[i]);
    }
    return text;
}

bool posesProblem(Place place) {
    return place != Place::Bank && place != Place::BonusRoom && place != Place::Lottery;
}

std::string storeList() {
    std::string list;
    for (int value = 0; value <= static_cast<int>(Place::Lottery); ++value) {
        const auto place = static_cast<Place>(value);
        if (posesProblem(place)) {
            list += (list.empty() ? "" : "; ") + std::string(placeText(place)) + " (" +
                    squaresOf(place) + ")";
        }
    }
    return list;
}

std::string problemOf(const ProblemKindRules& rules) {
    switch (rules.kind) {
        case ProblemKind::Addition:
            return "the total of two prices, each " + centsRange(rules.first) + ".";
        case ProblemKind::Subtraction:
            return "the change from a payment of " + centsRange(rules.second) + " for a price of " +
                   centsRange(rules.first) + ", never above the payment.";
        case ProblemKind::Multiplication:
            return "the total of " + range(rules.first.low, rules.first.high) +
                   " items at one price of " + centsRange(rules.second) + ".";
    }
    return "";
}

std::string kindName(ProblemKind kind) {
    switch (kind) {
        case ProblemKind::Addition:
            return "Addition";
        case ProblemKind::Subtraction:
            return "Subtraction";
        case ProblemKind::Multiplication:
            return "Multiplication";
    }
    return "";
}

RulesSection boardSection() {
    const std::string bank(placeText(Place::Bank));
    return {
        "The board",
        {{"", "The board is a ring of " + number(boardSquareCount) +
                  " squares, numbered clockwise from the top-left corner. Every token "
                  "starts on square 1, the " +
                  bank + "."},
         {bank, squaresOf(Place::Bank) + ": pays nothing by itself."},
         {"Stores, offices and companies", storeList() + ": each poses a money problem."},
         {"Bonus room", squaresOf(Place::BonusRoom) + ": pays the stake."},
         {"Lottery", squaresOf(Place::Lottery) + ": pick " + number(lotteryPicks) + " numbers."}}};
}

RulesSection turnSection() {
    const std::string bank(placeText(Place::Bank));
    return {"A turn",
            {{"", "The player whose name the board shows presses ENTER to roll " +
                      number(diceCount) + " dice and moves clockwise by their total, " +
                      range(diceCount, diceCount * dieFaces) + " squares."},
             {"", "Then the turn's stake is drawn, from " + centsRange(stakeCents) +
                      ": it is what the square pays or costs."},
             {"", "A move beyond square " + number(boardSquareCount) + " passes the " + bank +
                      " and pays " + dollars(bankPayment) + "; stopping on the " + bank +
                      " pays nothing more."}}};
}

RulesSection storeSection() {
    RulesSection section{
        "Stores",
        {{"",
          "A store, an office or a company poses a money problem of a kind chosen at "
          "setup. Type the answer in dollars and cents and press Enter."}}};
    for (const ProblemKindRules& rules : problemKinds) {
        section.entries.push_back({kindName(rules.kind), problemOf(rules)});
    }
    section.entries.push_back(
        {"", "A right answer earns " + stakes(rightAnswerStakes) + " (" +
                 stakesRange(rightAnswerStakes) + "); a wrong one costs " +
                 stakes(wrongAnswerStakes) + " (" + stakesRange(wrongAnswerStakes) +
                 ") and shows the right answer. Money never falls below " + dollars(0) + "."});
    return section;
}

RulesSection bonusRoomSection() {
    return {"Bonus rooms",
            {{"", "A bonus room pays " + stakes(bonusRoomStakes) + " (" +
                      stakesRange(bonusRoomStakes) + ")."}}};
}

RulesSection lotterySection() {
    RulesSection section{
        "The lottery",
        {{"", "Type " + number(lotteryPicks) + " different numbers from " +
                  range(lotteryNumber.low, lotteryNumber.high) + "; " + number(lotteryPicks) +
                  " different winning numbers are drawn. The prize grows with how many of "
                  "yours are among them, in any order:"}}};
    for (int matches = lotteryPicks; matches >= 0; --matches) {
        const int paid = lotteryPrizeStakes.at(static_cast<std::size_t>(matches));
        const std::string term =
            matches == 0 ? "None" : number(matches) + (matches == 1 ? " number" : " numbers");
        section.entries.push_back({term, paid == 0 ? "nothing."
                                                   : ordinal(lotteryPicks - matches + 1) +
                                                         " place, " + stakes(paid) + "."});
    }
    return section;
}

RulesSection winningSection() {
    return {"Winning",
            {{"", "Everyone starts with " + dollars(startingMoney) +
                      ". The first player whose money reaches the winning amount at the end "
                      "of their own turn wins; ENTER then starts a new game."},
             {"", "The winning amount is asked at setup: type " +
                      range(lowestWinningAmount, highestWinningAmount) +
                      " and press Enter; N keeps " + wholeDollars(defaultWinningAmount) + "."}}};
}

RulesSection keysSection() {
    const std::string winning = range(lowestWinningAmount, highestWinningAmount);
    return {"Keys",
            {{"1 to " + number(playerSlots), "the number of players."},
             {winning + ", or N", "the winning score, then Enter; N keeps " +
                                      wholeDollars(defaultWinningAmount) +
                                      ". Home, End, the arrows, Insert, Delete and Backspace "
                                      "edit it; Esc erases it."},
             {"Y, N", "whether to pose each kind of problem."},
             {"A name", "up to " + number(static_cast<int>(longestName)) +
                            " characters, then Enter; Enter alone gives \"Player 1\" to "
                            "\"Player " +
                            number(playerSlots) + "\"."},
             {"Enter",
              "press ENTER to roll the dice (any key but Esc rolls too), and on the "
              "win screen for a new game."},
             {"0 to 9 and .", "a store's answer, then Enter; Backspace corrects it."},
             {range(lotteryNumber.low, lotteryNumber.high),
              "the lottery's " + number(lotteryPicks) + " numbers, all different."},
             {"Esc",
              "leaves the game, but not at the winning score (it erases the line), the "
              "lottery or the win screen."},
             {"Ctrl-C", "leaves at the winning score and from the size notice."}}};
}

}  // namespace

GameRules gameRules() {
    return {{boardSection(), turnSection(), storeSection(), bonusRoomSection(), lotterySection(),
             winningSection()},
            keysSection()};
}

std::string winningAmountHint() {
    return range(lowestWinningAmount, highestWinningAmount) + "; N keeps " +
           wholeDollars(defaultWinningAmount);
}
