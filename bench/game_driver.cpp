// Plays the real game through its pty, reading the emulated screen as a player reads it.
#include "bench/game_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bench/proc_stats.h"

namespace {

constexpr std::chrono::milliseconds screenWait{2000};

bool textIs(const VtScreen& screen, int row, int column, std::string_view text) {
    return screen.textAt(row, column, static_cast<int>(text.size())) == text;
}

bool rowHas(const VtScreen& screen, int row, std::string_view text) {
    return screen.rowText(row).find(text) != std::string::npos;
}

// Dollars after the first "$" of the text, in cents; -1 when there are none.
int centsAfterDollar(const std::string& text) {
    auto dollar = text.find('$');
    if (dollar == std::string::npos) {
        return -1;
    }
    char* end = nullptr;
    double value = std::strtod(text.c_str() + dollar + 1, &end);
    if (end == text.c_str() + dollar + 1) {
        return -1;
    }
    return static_cast<int>(std::lround(value * 100));
}

}  // namespace

double KeyStep::latencyMs() const {
    return std::chrono::duration<double, std::milli>(output.lastByte - sent).count();
}

void Tally::add(const KeyStep& step) {
    bytes += static_cast<long long>(step.output.bytes.size());
    boundBytes += step.change.glyphBytes;
    bestBytes += step.bestBytes;
    changedCells += step.change.cells;
    if (step.cursorShown) {
        ++cursorUpdates;
        cursorWriteCalls += step.writeCalls;
    } else if (!step.output.bytes.empty()) {
        ++updates;
        writeCalls += step.writeCalls;
        maxWritesPerUpdate = std::max(maxWritesPerUpdate, step.writeCalls);
    }
}

void Tally::add(const Tally& other) {
    bytes += other.bytes;
    boundBytes += other.boundBytes;
    bestBytes += other.bestBytes;
    changedCells += other.changedCells;
    updates += other.updates;
    writeCalls += other.writeCalls;
    maxWritesPerUpdate = std::max(maxWritesPerUpdate, other.maxWritesPerUpdate);
    cursorUpdates += other.cursorUpdates;
    cursorWriteCalls += other.cursorWriteCalls;
}

namespace {

std::FILE* stepTrace = nullptr;

// The step's bytes with escapes and control codes made visible, one update to a block.
void traceStep(const KeyStep& step) {
    std::fprintf(stepTrace, "--- %zu B, bound %d B in %d cells, best %lld B\n",
                 step.output.bytes.size(), step.change.glyphBytes, step.change.cells,
                 step.bestBytes);
    for (unsigned char byte : step.output.bytes) {
        if (byte == 0x1b) {
            std::fputs("\\e", stepTrace);
        } else if (byte < 0x20 || byte == 0x7f) {
            std::fprintf(stepTrace, "\\x%02x", byte);
        } else {
            std::fputc(byte, stepTrace);
        }
    }
    std::fputc('\n', stepTrace);
}

}  // namespace

void traceStepsTo(std::FILE* file) {
    stepTrace = file;
}

void settle(PtySession& session, const VtScreen& before, long long writesBefore, KeyStep& step) {
    step.change = changeBetween(before, session.screen);
    step.bestBytes = session.bestWriter.update(before, session.screen);
    step.writeCalls = sampleProcess(session.pid).writeCalls - writesBefore;
    step.cursorShown = before.cursorVisible() != session.screen.cursorVisible();
    if (stepTrace != nullptr) {
        traceStep(step);
    }
}

KeyStep pressKey(PtySession& session, std::string_view keys, std::chrono::milliseconds quiet) {
    KeyStep step;
    VtScreen before = session.screen;
    long long writesBefore = sampleProcess(session.pid).writeCalls;
    step.sent = BenchClock::now();
    sendKeys(session, keys);
    step.output = readUntilQuiet(session, quiet, std::max(quiet, std::chrono::milliseconds(300)));
    settle(session, before, writesBefore, step);
    return step;
}

bool showsSetupScreen(const VtScreen& screen) {
    return textIs(screen, 1, 33, "Pocketchanger") && textIs(screen, 2, 30, "by Quorvin Ashtrell") &&
           screen.textAt(3, 37, 1) == "-" && screen.textAt(3, 40, 1) == "-" &&
           textIs(screen, 12, 1, "How many players in this game (1-4)? ") &&
           textIs(screen, 24, 1, "ESC - Exit to DOS");
}

bool showsWinningQuestion(const VtScreen& screen) {
    return textIs(screen, 12, 1, "What would you like the winning score to be? ");
}

bool showsKindQuestion(const VtScreen& screen) {
    return textIs(screen, 12, 1, "Would you like to include MONEY ");
}

bool showsNamePrompt(const VtScreen& screen, int slot) {
    return textIs(screen, 12, 1, "Player " + std::to_string(slot) + ", please enter your name: ");
}

bool showsRollPrompt(const VtScreen& screen) {
    return rowHas(screen, 20, " press ENTER to roll the dice and move.");
}

bool showsStoreProblem(const VtScreen& screen) {
    return rowHas(screen, 20, ", you rolled a total of ") &&
           (textIs(screen, 17, 41, "Total purchase is:") ||
            textIs(screen, 17, 41, "Your change is:") || textIs(screen, 17, 41, "Your total is:"));
}

bool showsLottery(const VtScreen& screen) {
    return rowHas(screen, 20, ", you rolled a total of ") && textIs(screen, 11, 44, "THE LOTTERY!");
}

bool showsWinScreen(const VtScreen& screen) {
    // The blinking lines may be dark at the moment of looking; these two never blink.
    return textIs(screen, 15, 43, "You have won the") && textIs(screen, 18, 43, "Press ENTER");
}

std::optional<std::string> storeAnswer(const VtScreen& screen) {
    std::string first = screen.textAt(15, 41, 20);
    std::string second = screen.textAt(16, 41, 20);
    int cents = -1;
    if (textIs(screen, 17, 41, "Total purchase is:")) {
        int a = centsAfterDollar(first);
        int b = centsAfterDollar(second);
        cents = a < 0 || b < 0 ? -1 : a + b;
    } else if (textIs(screen, 17, 41, "Your change is:")) {
        int price = centsAfterDollar(first);
        int paid = centsAfterDollar(second);
        cents = price < 0 || paid < 0 ? -1 : paid - price;
    } else if (textIs(screen, 17, 41, "Your total is:")) {
        int count = std::atoi(first.c_str());
        int price = centsAfterDollar(first);
        cents = count <= 0 || price < 0 ? -1 : count * price;
    }
    if (cents < 0) {
        return std::nullopt;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d.%02d", cents / 100, cents % 100);
    return std::string(text);
}

namespace {

// Presses the key and reads on until the screen it leads to shows up, or a while passes.
template <typename Shows>
KeyStep pressUntil(PtySession& session, std::string_view key, Shows shows) {
    KeyStep step;
    VtScreen before = session.screen;
    long long writesBefore = sampleProcess(session.pid).writeCalls;
    step.sent = BenchClock::now();
    sendKeys(session, key);
    step.output = readUntilQuiet(session, settleTime, std::chrono::milliseconds(300));
    if (!shows(session.screen)) {
        readUntil(session, shows, screenWait, &step.output);
    }
    settle(session, before, writesBefore, step);
    return step;
}

template <typename Shows>
bool stepTo(PtySession& session, std::string_view key, Shows shows, Tally& tally) {
    tally.add(pressUntil(session, key, shows));
    return shows(session.screen);
}

void typeText(PtySession& session, std::string_view text, Tally& tally) {
    for (char c : text) {
        tally.add(pressKey(session, std::string_view(&c, 1)));
    }
}

}  // namespace

bool answerSetup(PtySession& session, std::string_view winningAmount, Tally& tally) {
    if (!stepTo(session, "1", showsWinningQuestion, tally)) {
        return false;
    }
    typeText(session, winningAmount, tally);
    for (int question = 0; question < 3; ++question) {
        std::string_view key = question == 0 ? "\r" : "y";
        if (!stepTo(session, key, showsKindQuestion, tally)) {
            return false;
        }
    }
    return stepTo(
        session, "y", [](const VtScreen& s) { return showsNamePrompt(s, 1); }, tally);
}

bool enterName(PtySession& session, std::string_view name, Tally& tally, KeyStep* last) {
    typeText(session, name, tally);
    KeyStep step = pressUntil(session, "\r", showsRollPrompt);
    tally.add(step);
    if (last != nullptr) {
        *last = step;
    }
    return showsRollPrompt(session.screen);
}

namespace {

enum class Waiting { Roll, Store, Lottery, Win, Unknown };

Waiting waitingFor(const VtScreen& screen) {
    if (showsWinScreen(screen)) {
        return Waiting::Win;
    }
    if (showsStoreProblem(screen)) {
        return Waiting::Store;
    }
    if (showsLottery(screen)) {
        return Waiting::Lottery;
    }
    if (showsRollPrompt(screen)) {
        return Waiting::Roll;
    }
    return Waiting::Unknown;
}

// One key whose update ends in a screen the driver knows; a late part is waited for.
Waiting pressAndClassify(PtySession& session, std::string_view key, Tally& tally) {
    KeyStep step = pressUntil(session, key,
                              [](const VtScreen& s) { return waitingFor(s) != Waiting::Unknown; });
    tally.add(step);
    return waitingFor(session.screen);
}

}  // namespace

GameRun playUntilWin(PtySession& session, int turnLimit) {
    GameRun run;
    while (run.turns < turnLimit) {
        ++run.turns;
        Tally turn;
        Waiting next = pressAndClassify(session, "\r", turn);
        bool store = next == Waiting::Store;
        if (store) {
            std::optional<std::string> answer = storeAnswer(session.screen);
            if (!answer) {
                break;
            }
            typeText(session, *answer, turn);
            next = pressAndClassify(session, "\r", turn);
        } else if (next == Waiting::Lottery) {
            typeText(session, "12", turn);
            next = pressAndClassify(session, "3", turn);
        }
        run.wholeGame.add(turn);
        if (store) {
            ++run.storeTurns;
            run.storeTurnTally.add(turn);
        }
        if (next == Waiting::Win) {
            run.won = true;
            break;
        }
        if (next != Waiting::Roll) {
            break;
        }
    }
    return run;
}
