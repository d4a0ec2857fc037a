// Plays the real game through its pty, reading the emulated screen as a player reads it.
#pragma once

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "bench/pty_session.h"
#include "harness/vt_screen.h"

// One key (or a few bytes sent at once) and the screen update it caused.
struct KeyStep {
    BenchClock::time_point sent{};
    Output output;
    ScreenChange change;
    long long bestBytes = 0;   // what a writer of the shortest sequences would send
    long long writeCalls = 0;  // write(2) calls the game made for this update
    bool cursorShown = false;  // the text cursor was shown or hidden by this update
    double latencyMs() const;
};

// Sums of steps: bytes against the changed-cell bound, and writes per update.
struct Tally {
    long long bytes = 0;
    long long boundBytes = 0;
    long long bestBytes = 0;
    long long changedCells = 0;
    int updates = 0;  // steps that wrote anything and left the cursor as it was
    long long writeCalls = 0;
    long long maxWritesPerUpdate = 0;
    int cursorUpdates = 0;  // steps that showed or hid the text cursor
    long long cursorWriteCalls = 0;
    void add(const KeyStep& step);
    void add(const Tally& other);
};

// Works out a step's change, its best-writer cost and its writes once all its output is in;
// `writesBefore` is the game's count of write calls before the step.
void settle(PtySession& session, const VtScreen& before, long long writesBefore, KeyStep& step);

// Where each step's bytes are written, readable, with its bound and best; none when null.
void traceStepsTo(std::FILE* file);

// How long the output must stay quiet before an update counts as finished.
inline constexpr std::chrono::milliseconds settleTime{30};

// Sends the keys and reads the update they cause.
KeyStep pressKey(PtySession& session, std::string_view keys,
                 std::chrono::milliseconds quiet = settleTime);

// The screens the driver recognises.
bool showsSetupScreen(const VtScreen& screen);  // complete: title, byline, date, question, hint
bool showsWinningQuestion(const VtScreen& screen);
bool showsKindQuestion(const VtScreen& screen);
bool showsNamePrompt(const VtScreen& screen, int slot);
bool showsRollPrompt(const VtScreen& screen);
bool showsStoreProblem(const VtScreen& screen);
bool showsLottery(const VtScreen& screen);
bool showsWinScreen(const VtScreen& screen);

// The right answer to the store problem on the screen, as typed ("3.45"), if one is shown.
std::optional<std::string> storeAnswer(const VtScreen& screen);

// Answers the setup questions for one player with the winning amount given, all kinds on.
// Returns false when a screen did not come as expected.
bool answerSetup(PtySession& session, std::string_view winningAmount, Tally& tally);

// Types the name and Enter at player 1's prompt; the last step is the game screen's update.
bool enterName(PtySession& session, std::string_view name, Tally& tally, KeyStep* last);

struct GameRun {
    int turns = 0;
    int storeTurns = 0;
    Tally wholeGame;
    Tally storeTurnTally;  // every store turn: the roll, the answer's keys and the verdict
    bool won = false;
};

// Rolls and answers every problem right until the win screen shows; gives up after
// `turnLimit` turns.
GameRun playUntilWin(PtySession& session, int turnLimit);
