// SPDX-License-Identifier: GPL-3.0-or-later
// The one player bot: plays the real game through any driver as a player would.
#include "harness/game_bot.h"

#include <array>
#include <cctype>
#include <numeric>
#include <random>
#include <thread>

namespace harness {

namespace {

constexpr int resultRow = 21;
constexpr int diceRow = 9;
constexpr std::array<int, 2> diceColumns{27, 52};
// Long enough for the game to read an Esc and give up waiting for the rest of a sequence.
constexpr auto escapeSettle = 300ms;
constexpr auto pollStep = 10ms;
constexpr auto steadyLook = 5ms;

const std::array<std::string, 3> kindQuestions{
    "Would you like to include MONEY ADDITION problems? ",
    "Would you like to include MONEY SUBTRACTION problems? ",
    "Would you like to include MONEY MULTIPLICATION problems? ",
};

bool verdictShows(const ScreenView& screen) {
    return screen.text(resultRow, 14, 11) == "Very good, " ||
           screen.text(resultRow, 14, 7) == "Sorry, ";
}

}  // namespace

bool waitFor(const Driver& driver, const ScreenCondition& condition,
             std::chrono::milliseconds bound) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    while (true) {
        if (condition(driver.screen())) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(pollStep);
    }
}

bool waitForText(const Driver& driver, int row, int column, const std::string& text,
                 std::chrono::milliseconds bound) {
    return waitFor(
        driver,
        [&](const ScreenView& screen) {
            return column - 1 + cellCount(text) <= screenColumns &&
                   screen.text(row, column, cellCount(text)) == text;
        },
        bound);
}

std::optional<ScreenView> waitForSteady(const Driver& driver, const ScreenCondition& condition,
                                        std::chrono::milliseconds bound) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    std::optional<ScreenView> candidate;
    while (true) {
        ScreenView screen = driver.screen();
        bool met = condition(screen);
        if (met && candidate && *candidate == screen) {
            return candidate;
        }
        candidate = met ? std::optional<ScreenView>(std::move(screen)) : std::nullopt;
        if (std::chrono::steady_clock::now() > deadline) {
            return std::nullopt;
        }
        // A screen half received is whole again within microseconds; a second look soon after
        // is enough to tell.
        std::this_thread::sleep_for(candidate ? steadyLook : pollStep);
    }
}

void sendLoneEscape(const Driver& driver) {
    driver.sendKeys({"Escape"});
    std::this_thread::sleep_for(escapeSettle);
}

bool reachAmountQuestion(const Driver& driver, const GameSetup& setup) {
    if (!waitForText(driver, questionRow, 1, playerQuestion)) {
        return false;
    }
    driver.sendKeys({std::to_string(setup.players)});
    return waitForText(driver, questionRow, 1, amountQuestion);
}

bool answerProblemKinds(const Driver& driver, const GameSetup& setup) {
    const std::array<bool, 3> kinds{setup.addition, setup.subtraction, setup.multiplication};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (!waitForText(driver, questionRow, 1, kindQuestions[i])) {
            return false;
        }
        driver.sendKeys({kinds[i] ? "Y" : "N"});
    }
    return waitForText(driver, questionRow, 1, namePrompt(1));
}

bool answerSetup(const Driver& driver, const GameSetup& setup) {
    if (!reachAmountQuestion(driver, setup)) {
        return false;
    }
    if (!setup.winningAmount.empty()) {
        driver.sendText(setup.winningAmount);
    }
    driver.sendKeys({"Enter"});
    return answerProblemKinds(driver, setup);
}

bool enterNames(const Driver& driver, const GameSetup& setup) {
    for (int slot = 1; slot <= setup.players; ++slot) {
        if (!waitForText(driver, questionRow, 1, namePrompt(slot))) {
            return false;
        }
        driver.sendText(setup.names.at(slot - 1));
        driver.sendKeys({"Enter"});
    }
    const std::string prompt = rollPrompt(setup.names.at(0));
    return waitForSteady(driver,
                         [&](const ScreenView& screen) {
                             return screen.text(promptRow, promptColumn, cellCount(prompt)) ==
                                    prompt;
                         })
        .has_value();
}

bool beginGame(const Driver& driver, const GameSetup& setup) {
    return answerSetup(driver, setup) && enterNames(driver, setup);
}

std::array<int, 3> lotteryPicks(unsigned seed, int visit) {
    constexpr int picksPerVisit = 3;
    constexpr int visitsPerRound = 3;
    const int round = visit / visitsPerRound;
    std::array<int, 9> digits{};
    std::iota(digits.begin(), digits.end(), 1);
    // minstd_rand's sequence is fixed by the standard, and the shuffle is our own, so the
    // picks are the same with every library.
    std::minstd_rand draw(seed * 7919u + static_cast<unsigned>(round) + 1u);
    for (std::size_t i = digits.size() - 1; i > 0; --i) {
        std::swap(digits[i], digits[draw() % (i + 1)]);
    }
    const auto first = static_cast<std::size_t>((visit % visitsPerRound) * picksPerVisit);
    return {digits[first], digits[first + 1], digits[first + 2]};
}

GameBot::GameBot(Driver driver, GameSetup setup)
    : driver_(std::move(driver)), setup_(std::move(setup)), squares_(setup_.players, 1) {}

std::optional<Waiting> waitingAt(const ScreenView& screen, const std::string& player,
                                 const std::string& nextPlayer) {
    // The heading blinks, and in software blink may be dark at the moment of looking.
    if (showsWinScreen(screen)) {
        return Waiting::Winner;
    }
    std::string rolled = player + ", you rolled a total of ";
    if (screen.text(promptRow, promptColumn, cellCount(rolled)) == rolled) {
        if (screen.text(14, 44, 13) == "Here you buy:" && screen.text(18, 47, 2) == "$ ") {
            return Waiting::Answer;
        }
        if (screen.text(11, 44, 12) == "THE LOTTERY!" && screen.text(13, 41, 5) == "play:") {
            return Waiting::Lottery;
        }
    }
    std::string prompt = rollPrompt(nextPlayer);
    if (screen.text(promptRow, promptColumn, cellCount(prompt)) == prompt) {
        return Waiting::Roll;
    }
    return std::nullopt;
}

std::optional<Waiting> GameBot::waitingOn(const ScreenView& screen) const {
    return waitingAt(screen, name(slot_), name(nextSlot()));
}

std::optional<TurnRecord> GameBot::roll(const std::string& key) {
    TurnRecord turn;
    turn.slot = slot_;
    turn.from = squares_.at(slot_ - 1);
    std::string prompt = rollPrompt(name(slot_));
    // The screen the last turn ended on is steady already: the game waits for this key.
    auto before = atPrompt_ ? atPrompt_ : waitForSteady(driver_, [&](const ScreenView& screen) {
        return screen.text(promptRow, promptColumn, cellCount(prompt)) == prompt;
    });
    atPrompt_.reset();
    if (!before) {
        return std::nullopt;
    }
    turn.before = *before;
    driver_.sendKeys({key});
    ++turns_;
    auto after = waitForSteady(driver_, [&](const ScreenView& screen) {
        auto square = tokenSquare(screen, slot_);
        return square && *square != turn.from && waitingOn(screen).has_value();
    });
    if (!after) {
        return std::nullopt;
    }
    turn.after = *after;
    turn.waiting = *waitingOn(turn.after);
    turn.to = *tokenSquare(turn.after, slot_);
    auto die = [&](int column) {
        std::string digit = turn.after.text(diceRow, column, 1);
        return std::isdigit(static_cast<unsigned char>(digit[0])) != 0 ? digit[0] - '0' : 0;
    };
    turn.dieOne = die(diceColumns[0]);
    turn.dieTwo = die(diceColumns[1]);
    squares_.at(slot_ - 1) = turn.to;
    if (turn.waiting == Waiting::Roll) {
        slot_ = nextSlot();
        atPrompt_ = turn.after;
    }
    return turn;
}

std::optional<ScreenView> GameBot::answer(const std::string& text) {
    if (!text.empty()) {
        driver_.sendText(text);
    }
    driver_.sendKeys({"Enter"});
    return waitForTurnEnd(verdictShows);
}

std::optional<ScreenView> GameBot::waitForTurnEnd(const ScreenCondition& marker) {
    std::optional<Waiting> waiting;
    auto after = waitForSteady(driver_, [&](const ScreenView& screen) {
        if (!marker(screen)) {
            return false;
        }
        waiting = waitingOn(screen);
        return waiting == Waiting::Roll || waiting == Waiting::Winner;
    });
    if (after && waiting == Waiting::Roll) {
        slot_ = nextSlot();
        atPrompt_ = after;
    }
    return after;
}

std::optional<ScreenView> GameBot::finishTurn(const TurnRecord& turn) {
    switch (turn.waiting) {
        case Waiting::Answer: {
            auto problem = readProblem(turn.after);
            if (!problem) {
                return std::nullopt;
            }
            return answer(amountText(problem->answerCents, AmountForm::TwoDecimals));
        }
        case Waiting::Lottery: {
            std::vector<std::string> keys;
            for (int pick : lotteryPicks(setup_.lotterySeed, lotteryVisits_++)) {
                keys.push_back(std::to_string(pick));
            }
            driver_.sendKeys(keys);
            return waitForTurnEnd(
                [](const ScreenView& screen) { return lotteryMatchesShown(screen).has_value(); });
        }
        case Waiting::Roll:
        case Waiting::Winner:
            return turn.after;
    }
    return std::nullopt;
}

std::optional<TurnRecord> GameBot::playUntil(const std::function<bool(const TurnRecord&)>& stop,
                                             int turns) {
    for (int played = 0; played < turns; ++played) {
        auto turn = roll();
        if (!turn) {
            return std::nullopt;
        }
        if (stop(*turn)) {
            return turn;
        }
        auto end = finishTurn(*turn);
        if (!end || showsWinScreen(*end)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace harness
