// Plays the real game in tmux as a player would: setup, names, turns, and reading the board.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "e2e/e2e_checks.h"
#include "e2e/tmux_driver.h"
#include "support/cents_text.h"

namespace e2e {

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

// The terminal's number of a CGA colour 0 to 15: terminals count red where CGA counts blue.
int terminalColour(int cgaColour);

// The number of cells a UTF-8 text takes.
int cellCount(const std::string& text);

// The text at (row, column), every cell in the CGA colour on black, blinking or not.
::testing::AssertionResult showsText(const CapturedScreen& screen, int row, int column,
                                     const std::string& text, int cgaColour, bool blink = false);
// `length` blanks from (row, column), whatever their colours.
::testing::AssertionResult showsBlanks(const CapturedScreen& screen, int row, int column,
                                       int length);

// The first failed check of a list, or success.
::testing::AssertionResult firstFailure(std::initializer_list<::testing::AssertionResult> results);

bool sameCells(const CapturedScreen& first, const CapturedScreen& second);

// The program ended with status 0, the terminal back in its normal modes and the shell's own
// screen back in place.
::testing::AssertionResult endedCleanly(TmuxSession& session);

// Waits until two captures in a row meet the condition and are the same, so that a screen the
// terminal has only half received is never taken for the one the game waits on.
std::optional<CapturedScreen> waitForSteady(
    TmuxSession& session, const std::function<bool(const CapturedScreen&)>& condition,
    std::chrono::milliseconds bound = screenWait);

// Esc followed at once by another key reads as Alt and that key; this one is left on its own.
void sendLoneEscape(TmuxSession& session);

struct GameSetup {
    int players = 1;
    std::string winningAmount = "N";  // the line typed at the winning-amount question
    bool addition = true;
    bool subtraction = true;
    bool multiplication = true;
    // As typed and as the game keeps them: 1 to 10 characters, no leading blank.
    std::vector<std::string> names{"Ann"};
};

// From the setup screen's first question to the winning-amount question.
bool reachAmountQuestion(TmuxSession& session, const GameSetup& setup);
// The problem-kind questions, up to player 1's name prompt.
bool answerProblemKinds(TmuxSession& session, const GameSetup& setup);
// From the setup screen's first question to player 1's name prompt.
bool answerSetup(TmuxSession& session, const GameSetup& setup);
// From player 1's name prompt to player 1's first roll prompt.
bool enterNames(TmuxSession& session, const GameSetup& setup);
// From the setup screen's first question to player 1's first roll prompt.
bool beginGame(TmuxSession& session, const GameSetup& setup);

std::string rollPrompt(const std::string& name);
// The prompt line after a roll, without its trailing blanks.
std::string rollResult(const std::string& name, int total);

// The money on a player's status entry, in cents; none when it cannot be read.
std::optional<int> moneyCents(const CapturedScreen& screen, const std::vector<std::string>& names,
                              int slot);
// The square whose token cell shows the slot's token, when exactly one does.
std::optional<int> tokenSquare(const CapturedScreen& screen, int slot);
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
std::optional<ShownProblem> readProblem(const CapturedScreen& screen);
using ::centsOf;

// The stake a bonus room shows ("You win $0.xx"), in cents.
std::optional<int> bonusShown(const CapturedScreen& screen);
// How many picks the lottery outcome on row 18 says matched.
std::optional<int> lotteryMatchesShown(const CapturedScreen& screen);

// Ways of typing the same amount.
enum class AmountForm { Shortest, TwoDecimals, Padded };
std::string amountText(int cents, AmountForm form);
// "$##.##" of an amount in cents.
std::string dollarsText(int cents, int wholeDigits);

enum class Waiting { Roll, Answer, Lottery, Winner };

// One roll of the dice and where the game waits next.
struct TurnRecord {
    int slot = 1;
    CapturedScreen before;  // at the roll prompt
    CapturedScreen after;   // when the game waits again
    Waiting waiting = Waiting::Roll;
    int dieOne = 0;
    int dieTwo = 0;
    int from = 1;
    int to = 1;
    int total() const { return dieOne + dieTwo; }
    bool passedBank() const { return from + total() > 36; }
};

// Plays the turns of one game, keeping track of whose turn it is and where the tokens stand.
class GameBot {
  public:
    GameBot(TmuxSession& session, GameSetup setup);

    // Rolls with a key (by its tmux name) and waits until the game waits again.
    std::optional<TurnRecord> roll(const std::string& key = "Enter");
    // Types an answer into the amount field, Enter, and waits for the verdict and the next wait.
    std::optional<CapturedScreen> answer(const std::string& text);
    // Waits for the end of a turn whose last key has been sent: the marker shows and the next
    // roll prompt or the win screen waits.
    std::optional<CapturedScreen> waitForTurnEnd(
        const std::function<bool(const CapturedScreen&)>& marker);
    // Finishes a turn that waits for an answer or lottery picks, answering rightly.
    std::optional<CapturedScreen> finishTurn(const TurnRecord& turn);
    // Plays whole turns until one stops where the condition says, right after its roll; at most
    // `turns` turns.
    std::optional<TurnRecord> playUntil(const std::function<bool(const TurnRecord&)>& stop,
                                        int turns);

    int currentSlot() const { return slot_; }
    int turnsPlayed() const { return turns_; }
    const std::string& name(int slot) const { return setup_.names.at(slot - 1); }
    const GameSetup& setup() const { return setup_; }
    std::optional<int> money(const CapturedScreen& screen, int slot) const {
        return moneyCents(screen, setup_.names, slot);
    }

  private:
    int nextSlot() const { return slot_ == setup_.players ? 1 : slot_ + 1; }
    std::optional<Waiting> waitingOn(const CapturedScreen& screen) const;

    TmuxSession& session_;
    GameSetup setup_;
    int slot_ = 1;
    int turns_ = 0;
    std::vector<int> squares_;
    std::optional<CapturedScreen> atPrompt_;  // the steady screen of the roll prompt, once seen
};

}  // namespace e2e
