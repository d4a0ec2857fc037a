// The kinds of money problem: what the setup asks about each and how the store draws it.
#pragma once

#include <array>
#include <cstddef>

// In the order of the problem kinds table, so a kind indexes its own row.
enum class ProblemKind { Addition, Subtraction, Multiplication };

inline constexpr int problemKindCount = 3;

// floor(randomFraction * scale), drawn again until low <= value <= high.
struct DrawRange {
    int scale;
    int low;
    int high;
};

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

// Everything that sets one kind of problem apart, but the lines the store shows it in.
struct ProblemKindRules {
    ProblemKind kind;
    const char* question;       // asked at setup; a yes includes the kind
    std::array<int, 3> digits;  // the random digits that choose this kind
    DrawRange first;            // cents, or the number of items
    DrawRange second;           // cents
    bool secondCoversFirst;     // both drawn again until second >= first: change is never owed
    int (*answerCents)(int first, int second);
};

// clang-format off
inline constexpr std::array<ProblemKindRules, problemKindCount> problemKinds{{
    {ProblemKind::Addition, "Would you like to include MONEY ADDITION problems? ",
     {1, 4, 7}, {1000, 1, 950}, {1000, 1, 950}, false, answers::total},
    {ProblemKind::Subtraction, "Would you like to include MONEY SUBTRACTION problems? ",
     {2, 5, 8}, {1000, 50, 950}, {1000, 50, 950}, true, answers::change},
    {ProblemKind::Multiplication, "Would you like to include MONEY MULTIPLICATION problems? ",
     {3, 6, 9}, {10, 2, 9}, {1000, 1, 950}, false, answers::totalOfItems},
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
        for (int digit : rules.digits) {
            if (digit < 1 || digit > 9) {
                return false;
            }
            ++uses[static_cast<std::size_t>(digit)];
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
