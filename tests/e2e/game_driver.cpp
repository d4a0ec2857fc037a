// Plays the real game in tmux as a player would: setup, names, turns, and reading the board.
#include "e2e/game_driver.h"

#include <array>
#include <cctype>
#include <thread>

#include "board/board.h"
#include "e2e/e2e_checks.h"

namespace e2e {

namespace {

constexpr int resultRow = 21;
constexpr int diceRow = 9;
constexpr std::array<int, 2> diceColumns{27, 52};
// Long enough for the game to read an Esc and give up waiting for the rest of a sequence.
constexpr auto escapeSettle = 300ms;
constexpr auto pollStep = 10ms;
constexpr auto steadyLook = 5ms;

const std::array<std::string, 4> tokens{"Φ", "Ω", "α", "δ"};

const std::string amountQuestion = "What would you like the winning score to be? ";
const std::array<std::string, 3> kindQuestions{
    "Would you like to include MONEY ADDITION problems? ",
    "Would you like to include MONEY SUBTRACTION problems? ",
    "Would you like to include MONEY MULTIPLICATION problems? ",
};

bool sameCell(const CapturedCell& a, const CapturedCell& b) {
    return a.text == b.text && a.foreground == b.foreground && a.background == b.background &&
           a.bold == b.bold && a.blink == b.blink && a.reverse == b.reverse;
}

bool verdictShows(const CapturedScreen& screen) {
    return screen.text(resultRow, 14, 11) == "Very good, " ||
           screen.text(resultRow, 14, 7) == "Sorry, ";
}

}  // namespace

int terminalColour(int cgaColour) {
    constexpr std::array<int, 8> terminalOrder{0, 4, 2, 6, 1, 5, 3, 7};
    return terminalOrder.at(cgaColour & 7) + (cgaColour & 8);
}

int cellCount(const std::string& text) {
    int cells = 0;
    for (unsigned char c : text) {
        cells += (c & 0xc0) != 0x80 ? 1 : 0;
    }
    return cells;
}

::testing::AssertionResult showsText(const CapturedScreen& screen, int row, int column,
                                     const std::string& text, int cgaColour, bool blink) {
    int length = cellCount(text);
    std::string shown = screen.text(row, column, length);
    if (shown != text) {
        return ::testing::AssertionFailure()
               << "row " << row << " column " << column << " shows \"" << shown << "\", not \""
               << text << "\"" << screen.picture();
    }
    for (int i = 0; i < length; ++i) {
        const CapturedCell& cell = screen.at(row, column + i);
        if (cell.foreground != terminalColour(cgaColour) || cell.background != 0 ||
            cell.blink != blink || cell.bold) {
            return ::testing::AssertionFailure()
                   << "\"" << text << "\" at row " << row << " column " << column + i
                   << " is colour " << cell.foreground << " on " << cell.background
                   << (cell.blink ? " blinking" : "") << (cell.bold ? " bold" : "")
                   << ", not terminal colour " << terminalColour(cgaColour) << " on 0"
                   << (blink ? " blinking" : "");
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult showsBlanks(const CapturedScreen& screen, int row, int column,
                                       int length) {
    if (length <= 0) {
        return ::testing::AssertionSuccess();
    }
    std::string shown = screen.text(row, column, length);
    if (shown != std::string(length, ' ')) {
        return ::testing::AssertionFailure()
               << "row " << row << " from column " << column << " shows \"" << shown
               << "\", not blanks" << screen.picture();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult firstFailure(std::initializer_list<::testing::AssertionResult> results) {
    for (const auto& result : results) {
        if (!result) {
            return result;
        }
    }
    return ::testing::AssertionSuccess();
}

bool sameCells(const CapturedScreen& first, const CapturedScreen& second) {
    if (first.rows.size() != second.rows.size()) {
        return false;
    }
    for (std::size_t row = 0; row < first.rows.size(); ++row) {
        if (first.rows[row].size() != second.rows[row].size()) {
            return false;
        }
        for (std::size_t column = 0; column < first.rows[row].size(); ++column) {
            if (!sameCell(first.rows[row][column], second.rows[row][column])) {
                return false;
            }
        }
    }
    return true;
}

::testing::AssertionResult endedCleanly(TmuxSession& session) {
    auto status = session.waitForExit();
    if (!status) {
        return ::testing::AssertionFailure() << "still running" << session.capture().picture();
    }
    if (*status != 0) {
        return ::testing::AssertionFailure() << "exit status " << *status;
    }
    std::string modes = session.modesAfterExit();
    if (!modesNormal(modes)) {
        return ::testing::AssertionFailure() << "terminal modes left changed: " << modes;
    }
    if (!session.waitForText(1, 1, "shell before the program")) {
        return ::testing::AssertionFailure()
               << "the shell's screen is not back" << session.capture().picture();
    }
    return ::testing::AssertionSuccess();
}

std::optional<CapturedScreen> waitForSteady(
    TmuxSession& session, const std::function<bool(const CapturedScreen&)>& condition,
    std::chrono::milliseconds bound) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    std::optional<CapturedScreen> candidate;
    while (true) {
        CapturedScreen screen = session.capture();
        bool met = screen.rows.size() >= 25 && condition(screen);
        if (met && candidate && sameCells(*candidate, screen)) {
            return candidate;
        }
        candidate = met ? std::optional<CapturedScreen>(std::move(screen)) : std::nullopt;
        if (std::chrono::steady_clock::now() > deadline) {
            return std::nullopt;
        }
        // A screen half received is whole again within microseconds; a second look soon after
        // is enough to tell.
        std::this_thread::sleep_for(candidate ? steadyLook : pollStep);
    }
}

void sendLoneEscape(TmuxSession& session) {
    session.sendKeys({"Escape"});
    std::this_thread::sleep_for(escapeSettle);
}

bool reachAmountQuestion(TmuxSession& session, const GameSetup& setup) {
    if (!waitForSetup(session)) {
        return false;
    }
    session.sendKeys({std::to_string(setup.players)});
    return session.waitForText(questionRow, 1, amountQuestion);
}

bool answerProblemKinds(TmuxSession& session, const GameSetup& setup) {
    const std::array<bool, 3> kinds{setup.addition, setup.subtraction, setup.multiplication};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (!session.waitForText(questionRow, 1, kindQuestions[i])) {
            return false;
        }
        session.sendKeys({kinds[i] ? "Y" : "N"});
    }
    return session.waitForText(questionRow, 1, namePrompt(1));
}

bool answerSetup(TmuxSession& session, const GameSetup& setup) {
    if (!reachAmountQuestion(session, setup)) {
        return false;
    }
    if (!setup.winningAmount.empty()) {
        session.sendText(setup.winningAmount);
    }
    session.sendKeys({"Enter"});
    return answerProblemKinds(session, setup);
}

bool enterNames(TmuxSession& session, const GameSetup& setup) {
    for (int slot = 1; slot <= setup.players; ++slot) {
        if (!session.waitForText(questionRow, 1, namePrompt(slot))) {
            return false;
        }
        session.sendText(setup.names.at(slot - 1));
        session.sendKeys({"Enter"});
    }
    const std::string prompt = rollPrompt(setup.names.at(0));
    return waitForSteady(session,
                         [&](const CapturedScreen& screen) {
                             return screen.text(promptRow, promptColumn, cellCount(prompt)) ==
                                    prompt;
                         })
        .has_value();
}

bool beginGame(TmuxSession& session, const GameSetup& setup) {
    return answerSetup(session, setup) && enterNames(session, setup);
}

std::string rollPrompt(const std::string& name) {
    return name + " press ENTER to roll the dice and move.     ";
}

std::string rollResult(const std::string& name, int total) {
    std::string digits = std::to_string(total);
    return name + ", you rolled a total of " + (digits.size() < 2 ? " " : "") + digits;
}

std::optional<int> moneyCents(const CapturedScreen& screen, const std::vector<std::string>& names,
                              int slot) {
    const std::string& name = names.at(slot - 1);
    int row = slot <= 2 ? 2 : 3;
    int column = slot % 2 == 1 ? 1 : 70 - cellCount(name);
    std::string entry = screen.text(row, column, cellCount(name) + 10);
    std::string head = name + " - $";
    if (entry.rfind(head, 0) != 0) {
        return std::nullopt;
    }
    std::string amount = entry.substr(head.size());  // "###.##"
    std::size_t start = amount.find_first_not_of(' ');
    if (start == std::string::npos || amount.size() != 6 || amount[3] != '.') {
        return std::nullopt;
    }
    int cents = 0;
    for (std::size_t i = start; i < amount.size(); ++i) {
        if (i == 3) {
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(amount[i])) == 0) {
            return std::nullopt;
        }
        cents = cents * 10 + (amount[i] - '0');
    }
    return cents;
}

std::optional<int> tokenSquare(const CapturedScreen& screen, int slot) {
    std::optional<int> found;
    for (int square = 1; square <= boardSquareCount; ++square) {
        if (screen.text(squareRow(square), tokenColumn(square, slot), 1) == tokenGlyph(slot)) {
            if (found) {
                return std::nullopt;
            }
            found = square;
        }
    }
    return found;
}

std::string tokenGlyph(int slot) {
    return tokens.at(slot - 1);
}

std::optional<ShownProblem> readProblem(const CapturedScreen& screen) {
    ShownProblem problem;
    std::string closing = screen.text(17, 41, 19);
    if (closing == "Total purchase is: ") {
        problem.kind = ProblemKind::Addition;
    } else if (closing == "Your change is:    ") {
        problem.kind = ProblemKind::Subtraction;
    } else if (closing == "Your total is:     ") {
        problem.kind = ProblemKind::Multiplication;
    } else {
        return std::nullopt;
    }
    if (problem.kind == ProblemKind::Multiplication) {
        std::string line = screen.text(15, 41, 19);  // "N items at $d.dd ea"
        auto price = centsOf(line.substr(11, 5));
        if (std::isdigit(static_cast<unsigned char>(line[0])) == 0 ||
            line.substr(1, 10) != " items at " || !price || line.substr(16) != " ea") {
            return std::nullopt;
        }
        problem.first = line[0] - '0';
        problem.second = *price;
        problem.answerCents = problem.first * problem.second;
        return problem;
    }
    std::string secondHead = problem.kind == ProblemKind::Addition ? "1 item at " : "and pay   ";
    std::string first = screen.text(15, 43, 15);
    std::string second = screen.text(16, 43, 15);
    auto firstPrice = centsOf(first.substr(10));
    auto secondPrice = centsOf(second.substr(10));
    if (first.substr(0, 10) != "1 item at " || second.substr(0, 10) != secondHead || !firstPrice ||
        !secondPrice) {
        return std::nullopt;
    }
    problem.first = *firstPrice;
    problem.second = *secondPrice;
    problem.answerCents = problem.kind == ProblemKind::Addition ? problem.first + problem.second
                                                                : problem.second - problem.first;
    return problem;
}

std::optional<int> bonusShown(const CapturedScreen& screen) {
    if (screen.text(13, 44, 8) != "You win ") {
        return std::nullopt;
    }
    return centsOf(screen.text(13, 52, 5));
}

std::optional<int> lotteryMatchesShown(const CapturedScreen& screen) {
    if (screen.text(18, 48, 5) == "Sorry") {
        return 0;
    }
    const std::string places[] = {"3rd", "2nd", "1st"};
    for (int matches = 1; matches <= 3; ++matches) {
        if (screen.text(18, 42, 18) == "YOU WON " + places[matches - 1] + " PLACE!") {
            return matches;
        }
    }
    return std::nullopt;
}

std::string amountText(int cents, AmountForm form) {
    std::string whole = std::to_string(cents / 100);
    std::string fraction = std::to_string(cents % 100 + 100).substr(1);
    switch (form) {
        case AmountForm::Shortest:
            if (fraction == "00") {
                return whole;
            }
            return whole + "." + (fraction[1] == '0' ? fraction.substr(0, 1) : fraction);
        case AmountForm::TwoDecimals:
            return whole + "." + fraction;
        case AmountForm::Padded:
            return "0" + whole + "." + fraction + "0";
    }
    return whole;
}

std::string dollarsText(int cents, int wholeDigits) {
    std::string whole = std::to_string(cents / 100);
    std::string padding(
        whole.size() < static_cast<std::size_t>(wholeDigits) ? wholeDigits - whole.size() : 0, ' ');
    return "$" + padding + whole + "." + std::to_string(cents % 100 + 100).substr(1);
}

GameBot::GameBot(TmuxSession& session, GameSetup setup)
    : session_(session), setup_(std::move(setup)), squares_(setup_.players, 1) {}

std::optional<Waiting> GameBot::waitingOn(const CapturedScreen& screen) const {
    if (screen.text(12, 43, 15) == "CONGRATULATIONS") {
        return Waiting::Winner;
    }
    std::string rolled = name(slot_) + ", you rolled a total of ";
    if (screen.text(promptRow, promptColumn, cellCount(rolled)) == rolled) {
        if (screen.text(14, 44, 13) == "Here you buy:" && screen.text(18, 47, 2) == "$ ") {
            return Waiting::Answer;
        }
        if (screen.text(11, 44, 12) == "THE LOTTERY!" && screen.text(13, 41, 5) == "play:") {
            return Waiting::Lottery;
        }
    }
    std::string prompt = rollPrompt(name(nextSlot()));
    if (screen.text(promptRow, promptColumn, cellCount(prompt)) == prompt) {
        return Waiting::Roll;
    }
    return std::nullopt;
}

std::optional<TurnRecord> GameBot::roll(const std::string& key) {
    TurnRecord turn;
    turn.slot = slot_;
    turn.from = squares_.at(slot_ - 1);
    std::string prompt = rollPrompt(name(slot_));
    // The screen the last turn ended on is steady already: the game waits for this key.
    auto before =
        atPrompt_ ? atPrompt_ : waitForSteady(session_, [&](const CapturedScreen& screen) {
            return screen.text(promptRow, promptColumn, cellCount(prompt)) == prompt;
        });
    atPrompt_.reset();
    if (!before) {
        return std::nullopt;
    }
    turn.before = *before;
    session_.sendKeys({key});
    ++turns_;
    auto after = waitForSteady(session_, [&](const CapturedScreen& screen) {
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

std::optional<CapturedScreen> GameBot::answer(const std::string& text) {
    if (!text.empty()) {
        session_.sendText(text);
    }
    session_.sendKeys({"Enter"});
    return waitForTurnEnd(verdictShows);
}

std::optional<CapturedScreen> GameBot::waitForTurnEnd(
    const std::function<bool(const CapturedScreen&)>& marker) {
    std::optional<Waiting> waiting;
    auto after = waitForSteady(session_, [&](const CapturedScreen& screen) {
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

std::optional<CapturedScreen> GameBot::finishTurn(const TurnRecord& turn) {
    switch (turn.waiting) {
        case Waiting::Answer: {
            auto problem = readProblem(turn.after);
            if (!problem) {
                return std::nullopt;
            }
            return answer(amountText(problem->answerCents, AmountForm::TwoDecimals));
        }
        case Waiting::Lottery:
            session_.sendKeys({"1", "2", "3"});
            return waitForTurnEnd([](const CapturedScreen& screen) {
                return lotteryMatchesShown(screen).has_value();
            });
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
        if (!end || end->text(12, 43, 15) == "CONGRATULATIONS") {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace e2e
