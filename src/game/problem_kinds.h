// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of money problem: what the setup asks about each, how the store draws it and
// what the store shows of it. A new kind is one more enumerator and one more row.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "game/draw_range.h"

// In the order of the problem kinds table, so a kind indexes its own row.
enum class ProblemKind { Addition, Subtraction, Multiplication };

inline constexpr int problemKindCount = 3;

namespace answers {
constexpr int total(int first, int second) {
    return first + second;
}
constexpr int change(int price, int payment) {
    return payment - price;
}
constexpr int totalOfItems(int count, int price) {
    return count * price;
}
}  // namespace answers

// Where a problem line starts in the message box.
enum class LineStart { Item, Wide };

// A line of the problem: its text with {first$} or {second$} where an amount in dollars
// goes, {first#} or {second#} where a count goes. An empty text shows no line.
struct ProblemLine {
    LineStart start;
    std::string_view text;
};

// Everything that sets one kind of problem apart.
struct ProblemKindRules {
    ProblemKind kind;
    std::string_view question;  // asked at setup; a yes includes the kind
    std::string_view digits;    // the random digits that choose this kind
    DrawRange first;            // cents, or the number of items
    DrawRange second;           // cents
    bool secondCoversFirst;     // both drawn again until second >= first: change is never owed
    int (*answerCents)(int first, int second);
    std::array<ProblemLine, 2> lines;
    std::string_view closing;  // the line above the answer
    std::string_view name;     // in the lesson's results
    // The problem worked out in the results, in UTF-8, before " = " and the answer.
    std::string_view worked;
};

// clang-format off
inline constexpr std::array<ProblemKindRules, problemKindCount> problemKinds{{
    {ProblemKind::Addition, "Would you like to include MONEY ADDITION problems? ",
     "147", {1000, 1, 950}, {1000, 1, 950}, false, answers::total,
     {{{LineStart::Item, "1 item at {first$}"},
       {LineStart::Item, "1 item at {second$}"}}},
     "Total purchase is:", "addition", "{first$} + {second$}"},
    {ProblemKind::Subtraction, "Would you like to include MONEY SUBTRACTION problems? ",
     "258", {1000, 50, 950}, {1000, 50, 950}, true, answers::change,
     {{{LineStart::Item, "1 item at {first$}"},
       {LineStart::Item, "and pay   {second$}"}}},
     "Your change is:", "subtraction", "{second$} \u2212 {first$}"},
    {ProblemKind::Multiplication, "Would you like to include MONEY MULTIPLICATION problems? ",
     "369", {10, 2, 9}, {1000, 1, 950}, false, answers::totalOfItems,
     {{{LineStart::Wide, "{first#} items at {second$} ea"},
       {LineStart::Wide, ""}}},
     "Your total is:", "multiplication", "{first#} \u00d7 {second$}"},
}};
// clang-format on

constexpr std::size_t kindIndex(ProblemKind kind) {
    return static_cast<std::size_t>(kind);
}

constexpr const ProblemKindRules& rulesOf(ProblemKind kind) {
    return problemKinds.at(kindIndex(kind));
}

constexpr bool kindsFollowTheEnumeration() {
    for (std::size_t i = 0; i < problemKinds.size(); ++i) {
        if (kindIndex(problemKinds[i].kind) != i) {
            return false;
        }
    }
    return true;
}
static_assert(kindsFollowTheEnumeration());

// Each digit 1 to 9 chooses exactly one kind; 0 chooses none and is drawn again.
constexpr bool everyDigitChoosesOneKind() {
    std::array<int, 10> uses{};
    for (const ProblemKindRules& rules : problemKinds) {
        for (char digit : rules.digits) {
            if (digit < '1' || digit > '9') {
                return false;
            }
            ++uses[static_cast<std::size_t>(digit - '0')];
        }
    }
    for (int digit = 1; digit <= 9; ++digit) {
        if (uses[static_cast<std::size_t>(digit)] != 1) {
            return false;
        }
    }
    return true;
}
static_assert(everyDigitChoosesOneKind());

// Every field a problem line or worked form names is one the store can print.
constexpr bool namesKnownFields(std::string_view text) {
    constexpr std::array<std::string_view, 4> known{"first$", "second$", "first#", "second#"};
    for (std::size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) {
            return false;
        }
        const std::string_view field = text.substr(open + 1, close - open - 1);
        bool found = false;
        for (std::string_view name : known) {
            found = found || name == field;
        }
        if (!found) {
            return false;
        }
    }
    return true;
}
constexpr bool linesNameKnownFields() {
    for (const ProblemKindRules& rules : problemKinds) {
        if (!namesKnownFields(rules.worked)) {
            return false;
        }
        for (const ProblemLine& line : rules.lines) {
            if (!namesKnownFields(line.text)) {
                return false;
            }
        }
    }
    return true;
}
static_assert(linesNameKnownFields());

// Whether the first value is a number of items rather than an amount.
constexpr bool firstIsCount(const ProblemKindRules& rules) {
    for (const ProblemLine& line : rules.lines) {
        if (line.text.find("{first#}") != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// The kind is chosen by a random digit, 0 to 9.
inline constexpr int kindDigitScale = 10;

// The kind a random digit chooses, or none for 0.
constexpr const ProblemKindRules* kindOfDigit(int digit) {
    for (const ProblemKindRules& rules : problemKinds) {
        for (char chosen : rules.digits) {
            if (chosen - '0' == digit) {
                return &rules;
            }
        }
    }
    return nullptr;
}
