// SPDX-License-Identifier: GPL-3.0-or-later
// What a player reads off the game's screen, whichever driver filled it in: the prompts, the
// money, the tokens, and the store problem with its answer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "harness/screen_view.h"

namespace harness {

// The CGA colours the game uses, by name.
namespace cga {
inline constexpr int green = 2;
inline constexpr int cyan = 3;
inline constexpr int red = 4;
inline constexpr int magenta = 5;
inline constexpr int brown = 6;
inline constexpr int grey = 7;
inline constexpr int lightCyan = 11;
inline constexpr int lightRed = 12;
inline constexpr int lightMagenta = 13;
inline constexpr int yellow = 14;
inline constexpr int white = 15;
}  // namespace cga

// One cell of a view from a terminal's colour numbers (-1 its default, 0 to 255 indexed) and
// attributes. Bold, reversed or default colours have no CGA number: they show as -1, so a
// check for a CGA colour fails on them as it should.
ViewCell viewCell(std::string text, int foreground, int background, bool bold, bool blink,
                  bool reverse);

// The number of cells a UTF-8 text takes.
int cellCount(const std::string& text);

inline constexpr int questionRow = 12;
inline constexpr int promptRow = 20;
inline constexpr int promptColumn = 14;
inline const std::string playerQuestion = "How many players in this game (1-4)? ";
inline const std::string amountQuestion = "What would you like the winning score to be? ";
std::string namePrompt(int slot);
std::string rollPrompt(const std::string& name);
// The prompt line after a roll, without its trailing blanks.
std::string rollResult(const std::string& name, int total);

// The whole setup screen: title, byline, date, question and hint.
bool showsSetupScreen(const ScreenView& screen);
// The win screen, by the two lines that never blink.
bool showsWinScreen(const ScreenView& screen);

// The money on a player's status entry, in cents; none when it cannot be read.
std::optional<int> moneyCents(const ScreenView& screen, const std::vector<std::string>& names,
                              int slot);
// The square whose token cell shows the slot's token, when exactly one does.
std::optional<int> tokenSquare(const ScreenView& screen, int slot);
// The token of slot 1 to 4 as the terminal shows it.
std::string tokenGlyph(int slot);

enum class ProblemKind { Addition, Subtraction, Multiplication };

// A store problem as the message box shows it, amounts in cents.
struct ShownProblem {
    ProblemKind kind = ProblemKind::Addition;
    int first = 0;   // a price in cents, or the number of items
    int second = 0;  // a price or payment in cents
    int answerCents = 0;
};
std::optional<ShownProblem> readProblem(const ScreenView& screen);
// "$d.dd" in cents, or none.
std::optional<int> centsOf(const std::string& text);

// The stake a bonus room shows ("You win $0.xx"), in cents.
std::optional<int> bonusShown(const ScreenView& screen);
// How many picks the lottery outcome on row 18 says matched.
std::optional<int> lotteryMatchesShown(const ScreenView& screen);

// Ways of typing the same amount.
enum class AmountForm { Shortest, TwoDecimals, Padded };
std::string amountText(int cents, AmountForm form);
// "$##.##" of an amount in cents.
std::string dollarsText(int cents, int wholeDigits);

}  // namespace harness
