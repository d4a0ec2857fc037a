// SPDX-License-Identifier: GPL-3.0-or-later
// The one player bot: plays the real game through any driver as a player would, setup, names
// and turns, reading the screen as it goes.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "harness/driver.h"
#include "harness/screen_reading.h"
#include "harness/screen_view.h"

namespace harness {

using ScreenCondition = std::function<bool(const ScreenView&)>;

// Waits until the screen meets the condition; false when it does not within the bound.
bool waitFor(const Driver& driver, const ScreenCondition& condition,
             std::chrono::milliseconds bound = screenWait);
// Waits until the text shows at (row, column).
bool waitForText(const Driver& driver, int row, int column, const std::string& text,
                 std::chrono::milliseconds bound = screenWait);
// Waits until two looks in a row meet the condition and are the same, so that a screen only
// half received is never taken for the one the game waits on.
std::optional<ScreenView> waitForSteady(const Driver& driver, const ScreenCondition& condition,
                                        std::chrono::milliseconds bound = screenWait);

// Esc followed at once by another key reads as Alt and that key; this one is left on its own.
void sendLoneEscape(const Driver& driver);

struct GameSetup {
    int players = 1;
    std::string winningAmount = "N";  // the line typed at the winning-amount question
    bool addition = true;
    bool subtraction = true;
    bool multiplication = true;
    // As typed and as the game keeps them: 1 to 10 characters, no leading blank.
    std::vector<std::string> names{"Ann"};
    // The lottery picks follow from it, so a run can be played again pick for pick.
    unsigned lotterySeed = 1;
};

// The three different digits the bot picks at its `visit`th lottery (from 0): every three
// visits in a row from a multiple of three pick all nine digits, in an order the seed decides.
std::array<int, 3> lotteryPicks(unsigned seed, int visit);

// From the setup screen's first question to the winning-amount question.
bool reachAmountQuestion(const Driver& driver, const GameSetup& setup);
// The problem-kind questions, up to player 1's name prompt.
bool answerProblemKinds(const Driver& driver, const GameSetup& setup);
// From the setup screen's first question to player 1's name prompt.
bool answerSetup(const Driver& driver, const GameSetup& setup);
// From player 1's name prompt to player 1's first roll prompt.
bool enterNames(const Driver& driver, const GameSetup& setup);
// From the setup screen's first question to player 1's first roll prompt.
bool beginGame(const Driver& driver, const GameSetup& setup);

enum class Waiting { Roll, Answer, Lottery, Winner };

// What the game waits for after `player` rolled: an answer, lottery picks, the next player's
// roll or nothing more, the game being won; none while the screen shows none of these.
std::optional<Waiting> waitingAt(const ScreenView& screen, const std::string& player,
                                 const std::string& nextPlayer);

// One roll of the dice and where the game waits next.
struct TurnRecord {
    int slot = 1;
    ScreenView before;  // at the roll prompt
    ScreenView after;   // when the game waits again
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
    GameBot(Driver driver, GameSetup setup);

    // Rolls with a key (by its tmux name) and waits until the game waits again.
    std::optional<TurnRecord> roll(const std::string& key = "Enter");
    // Types an answer into the amount field, Enter, and waits for the verdict and the next wait.
    std::optional<ScreenView> answer(const std::string& text);
    // Waits for the end of a turn whose last key has been sent: the marker shows and the next
    // roll prompt or the win screen waits.
    std::optional<ScreenView> waitForTurnEnd(const ScreenCondition& marker);
    // Finishes a turn that waits for an answer or lottery picks, answering rightly.
    std::optional<ScreenView> finishTurn(const TurnRecord& turn);
    // Plays whole turns until one stops where the condition says, right after its roll; at most
    // `turns` turns.
    std::optional<TurnRecord> playUntil(const std::function<bool(const TurnRecord&)>& stop,
                                        int turns);

    int currentSlot() const { return slot_; }
    int turnsPlayed() const { return turns_; }
    const std::string& name(int slot) const { return setup_.names.at(slot - 1); }
    const GameSetup& setup() const { return setup_; }
    std::optional<int> money(const ScreenView& screen, int slot) const {
        return moneyCents(screen, setup_.names, slot);
    }

  private:
    int nextSlot() const { return slot_ == setup_.players ? 1 : slot_ + 1; }
    std::optional<Waiting> waitingOn(const ScreenView& screen) const;

    Driver driver_;
    GameSetup setup_;
    int slot_ = 1;
    int turns_ = 0;
    int lotteryVisits_ = 0;
    std::vector<int> squares_;
    std::optional<ScreenView> atPrompt_;  // the steady screen of the roll prompt, once seen
};

}  // namespace harness
