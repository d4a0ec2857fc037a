// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the real game in a pseudo-terminal: idle cost, key latency, output, start-up.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/callgrind_count.h"
#include "bench/figures.h"
#include "bench/statistics.h"
#include "harness/game_bot.h"
#include "harness/key_steps.h"
#include "harness/proc_stats.h"
#include "harness/pty_driver.h"
#include "harness/pty_session.h"
#include "harness/screen_reading.h"

namespace {

using std::chrono::milliseconds;

// The screens the measurements wait for, on the emulated screen.
bool setupShown(const VtScreen& screen) {
    return harness::showsSetupScreen(harness::viewOf(screen));
}

bool winShown(const VtScreen& screen) {
    return harness::showsWinScreen(harness::viewOf(screen));
}

bool winningQuestionShown(const VtScreen& screen) {
    const std::string& question = harness::amountQuestion;
    return harness::viewOf(screen).text(12, 1, static_cast<int>(question.size())) == question;
}

// Answers the setup questions for one player with the winning amount given, all kinds on,
// through the player bot; every key's update goes to the tally.
bool answerSetup(PtySession& session, const std::string& winningAmount, Tally& tally) {
    harness::PtyRecorder recorder;
    recorder.session = &session;
    recorder.tally = &tally;
    harness::GameSetup setup;
    setup.winningAmount = winningAmount;
    bool reached = harness::answerSetup(harness::ptyDriver(recorder), setup);
    harness::closeStep(recorder);
    return reached;
}

struct Options {
    std::string game;
    std::string echo;
    std::string curses;  // a plain curses program drawing the same screens
    int idleSeconds = 10;
    int latencyKeys = 200;  // a run
    int latencyRuns = 5;
    int starts = 15;
    int pasteRuns = 5;
    std::string trace;  // a file for every step's bytes
    bool pasteOnly = false;
    bool instructionsOnly = false;
    std::string countsDir;  // where callgrind's files are kept, for callgrind_annotate
    bool startOnly = false;
    std::string term = "xterm-256color";
};

struct Report {
    std::vector<Figure> figures;
    bool sound = true;  // false when the game did not behave as scripted
    void add(Figure figure) {
        printFigure(figure);
        figures.push_back(std::move(figure));
    }
    void fail(const std::string& what) {
        std::printf("  !! %s\n", what.c_str());
        sound = false;
    }
};

Verdict verdictOf(bool met) {
    return met ? Verdict::Met : Verdict::Missed;
}

std::string ratioText(long long bytes, long long bound) {
    if (bound == 0) {
        return bytes == 0 ? "1.00x" : "inf";
    }
    return withUnit(static_cast<double>(bytes) / static_cast<double>(bound), 2, "x");
}

// The bound in one line: the glyph bytes of the cells a viewer sees change, update by update.
std::string boundText(const Tally& tally) {
    return "bound " + std::to_string(tally.boundBytes) + " B, the glyphs of " +
           std::to_string(tally.changedCells) + " changed cells; best " +
           std::to_string(tally.bestBytes) + " B";
}

// Bytes against the changed-cell bound, with the goal of 1.5 times; the best writer beside it
// shows how much of the distance no writer could close.
void addVolume(Report& report, const std::string& name, const Tally& tally, bool goal = true) {
    bool met = tally.bytes * 2 <= tally.boundBytes * 3;
    report.add(
        {name,
         std::to_string(tally.bytes) + " B (" + ratioText(tally.bytes, tally.boundBytes) + ")",
         boundText(tally), goal ? "<= 1.5x bound" : "", goal ? verdictOf(met) : Verdict::Info});
}

// The whole screen as a step from a blank terminal, for the first update after the start.
KeyStep startUpStep(PtySession& session, bool (*complete)(const VtScreen&)) {
    KeyStep step;
    step.sent = session.started;
    VtScreen blank;
    readUntil(session, complete, milliseconds(3000), &step.output);
    // Anything the same update still has in flight belongs to it.
    Output rest = readUntilQuiet(session, settleTime, settleTime);
    step.output.bytes += rest.bytes;
    settle(session, blank, 0, step);
    return step;
}

// CPU time and wake-ups of the game over a quiet spell, with the echo peer beside it.
struct Idle {
    double cpuPercent = 0;
    double wakeupsPerSecond = 0;
    long long bytes = 0;
};

std::pair<Idle, Idle> measureIdle(PtySession& game, PtySession& echo, int seconds) {
    ProcessSample gameBefore = sampleProcess(game.pid);
    ProcessSample echoBefore = sampleProcess(echo.pid);
    auto start = BenchClock::now();
    long long bytesBefore = game.bytesRead;
    while (BenchClock::now() - start < std::chrono::seconds(seconds)) {
        readOnce(game, milliseconds(200));
    }
    double elapsed = std::chrono::duration<double>(BenchClock::now() - start).count();
    ProcessSample gameAfter = sampleProcess(game.pid);
    ProcessSample echoAfter = sampleProcess(echo.pid);
    auto idleOf = [&](const ProcessSample& a, const ProcessSample& b) {
        Idle idle;
        idle.cpuPercent =
            static_cast<double>(b.cpuNanoseconds - a.cpuNanoseconds) / 1e9 / elapsed * 100.0;
        idle.wakeupsPerSecond =
            static_cast<double>(b.contextSwitches - a.contextSwitches) / elapsed;
        return idle;
    };
    Idle gameIdle = idleOf(gameBefore, gameAfter);
    gameIdle.bytes = game.bytesRead - bytesBefore;
    return {gameIdle, idleOf(echoBefore, echoAfter)};
}

void addIdle(Report& report, const std::string& where, const Idle& game, const Idle& echo,
             int seconds) {
    report.add({"idle CPU, " + where, withUnit(game.cpuPercent, 4, "%"),
                "echo: " + withUnit(echo.cpuPercent, 4, "%"), "< 0.1% of a core",
                verdictOf(game.cpuPercent < 0.1)});
    report.add({"wake-ups, " + where, withUnit(game.wakeupsPerSecond, 1, "/s"),
                "echo: " + withUnit(echo.wakeupsPerSecond, 1, "/s"), "<= 10/s",
                verdictOf(game.wakeupsPerSecond <= 10.0)});
    report.add({"bytes written while idle, " + where, std::to_string(game.bytes) + " B",
                "over " + std::to_string(seconds) + " s", "", Verdict::Info});
}

void measureStartUp(Report& report, const Options& options) {
    printSection("Start-up and memory");
    std::vector<double> gameTimes;
    std::vector<double> echoTimes;
    std::vector<double> cursesTimes;
    long long peak = 0;
    long long cursesPeak = 0;
    int badExits = 0;
    for (int i = 0; i < options.starts; ++i) {
        PtySession game = startInPty({options.game}, options.term);
        Output output;
        if (!readUntil(game, setupShown, milliseconds(3000), &output)) {
            report.fail("the setup screen did not show:\n" + game.screen.picture());
            stopSession(game);
            return;
        }
        gameTimes.push_back(msBetween(game.started, output.lastByte));
        peak = std::max(peak, sampleProcess(game.pid).peakResidentKiB);
        sendKeys(game, "\x1b");
        badExits += waitForExit(game, milliseconds(3000)) == 0 ? 0 : 1;

        PtySession curses = startInPty({options.curses}, options.term);
        Output drawn;
        if (!readUntil(curses, setupShown, milliseconds(3000), &drawn)) {
            report.fail("the curses program showed no setup screen:\n" + curses.screen.picture());
            stopSession(curses);
            return;
        }
        cursesTimes.push_back(msBetween(curses.started, drawn.lastByte));
        cursesPeak = std::max(cursesPeak, sampleProcess(curses.pid).peakResidentKiB);
        stopSession(curses);

        // The same start through the same kind of pty for a program that does nothing.
        PtySession echo = startInPty({options.echo}, options.term);
        sendKeys(echo, "x");
        Output echoed = readUntilQuiet(echo, milliseconds(1), milliseconds(3000));
        echoTimes.push_back(msBetween(echo.started, echoed.lastByte));
        stopSession(echo);
    }
    double gameMedian = median(gameTimes);
    report.add({"exec to complete setup screen, median", withUnit(gameMedian, 2, "ms"),
                "echo start and echo: " + withUnit(median(echoTimes), 2, "ms"), "< 20 ms",
                verdictOf(gameMedian < 20.0)});
    double cursesMedian = median(cursesTimes);
    report.add({"exec to complete setup screen, beside curses",
                withUnit(gameMedian / cursesMedian, 2, "x"),
                "curses: " + withUnit(cursesMedian, 2, "ms"), "<= 1 x",
                verdictOf(gameMedian <= cursesMedian)});
    report.add({"exec to complete setup screen, slowest",
                withUnit(*std::max_element(gameTimes.begin(), gameTimes.end()), 2, "ms"),
                "of " + std::to_string(options.starts) + " starts", "", Verdict::Info});
    report.add({"peak resident memory at the setup screen",
                withUnit(static_cast<double>(peak) / 1024.0, 2, "MiB"), "VmHWM", "< 8 MiB",
                verdictOf(peak < 8 * 1024)});
    double memoryRatio = static_cast<double>(peak) / static_cast<double>(cursesPeak);
    report.add({"peak resident memory, beside curses", withUnit(memoryRatio, 2, "x"),
                "curses: " + withUnit(static_cast<double>(cursesPeak) / 1024.0, 2, "MiB"),
                "<= 1.5 x", verdictOf(memoryRatio <= 1.5)});
    report.add({"Esc at the setup screen: exit status 0",
                std::to_string(options.starts - badExits) + " of " + std::to_string(options.starts),
                "", "all", verdictOf(badExits == 0)});
}

// One interleaved run: a key to the echo, then one to the game, and so on, so that whatever
// the machine does at a moment lands on both alike.
struct LatencyRun {
    std::vector<double> game;
    std::vector<double> echo;
};

std::string latencyText(const std::vector<double>& game, const std::vector<double>& echo,
                        double (*statistic)(std::vector<double>)) {
    return withUnit(statistic(game), 3, "ms") + " (echo " + withUnit(statistic(echo), 3, "ms") +
           ")";
}

// The first run also checks that Tab, which changes nothing, writes nothing.
std::optional<LatencyRun> interleavedRun(Report& report, const Options& options, Tally& typing,
                                         bool tryTab) {
    PtySession echo = startInPty({options.echo}, options.term);
    PtySession game = startInPty({options.game}, options.term);
    Tally setup;
    if (!readUntil(game, setupShown, milliseconds(3000)) || !answerSetup(game, "N", setup)) {
        report.fail("setup did not go as scripted:\n" + game.screen.picture());
        stopSession(game);
        stopSession(echo);
        return std::nullopt;
    }
    LatencyRun run;
    int silent = 0;
    for (int i = 0; i < options.latencyKeys; ++i) {
        KeyStep echoed = pressKey(echo, "a", milliseconds(15));
        // Letters and Backspace in turn keep the name short, and each key redraws it.
        std::string key = i % 2 == 0 ? std::string(1, static_cast<char>('a' + i / 2 % 26)) : "\x7f";
        KeyStep typed = pressKey(game, key, milliseconds(15));
        if (echoed.output.bytes.empty() || typed.output.bytes.empty()) {
            ++silent;
            continue;
        }
        run.echo.push_back(echoed.latencyMs());
        run.game.push_back(typed.latencyMs());
        typing.add(typed);
    }
    if (silent > 0) {
        report.fail(std::to_string(silent) + " keys brought no update");
    }
    if (tryTab) {
        KeyStep tab = pressKey(game, "\t", milliseconds(100));
        report.add({"Tab in the name field (same value redrawn)",
                    std::to_string(tab.output.bytes.size()) + " B", "nothing changed", "0 B",
                    verdictOf(tab.output.bytes.empty())});
    }
    sendKeys(game, "\x1b");
    waitForExit(game, milliseconds(3000));
    stopSession(echo);
    return run;
}

void measureLatency(Report& report, const Options& options, Tally& everyUpdate) {
    printSection("Key-to-screen latency, name field, game and echo interleaved key by key");
    std::vector<double> allGame;
    std::vector<double> allEcho;
    Tally typing;
    for (int r = 1; r <= options.latencyRuns; ++r) {
        std::optional<LatencyRun> run = interleavedRun(report, options, typing, r == 1);
        if (!run) {
            return;
        }
        report.add({"run " + std::to_string(r) + " of " + std::to_string(run->game.size()) +
                        " keys: median",
                    latencyText(run->game, run->echo, median), "", "", Verdict::Info});
        report.add({"run " + std::to_string(r) + ": 99th percentile",
                    latencyText(run->game, run->echo, percentile99), "", "", Verdict::Info});
        allGame.insert(allGame.end(), run->game.begin(), run->game.end());
        allEcho.insert(allEcho.end(), run->echo.begin(), run->echo.end());
    }
    everyUpdate.add(typing);
    double gameMedian = median(allGame);
    double echoMedian = median(allEcho);
    double gameP99 = percentile99(allGame);
    double echoP99 = percentile99(allEcho);
    std::string keys = std::to_string(allGame.size()) + " keys";
    report.add({"median over all " + keys, withUnit(gameMedian, 3, "ms"),
                "echo: " + withUnit(echoMedian, 3, "ms"), "<= echo + 1 ms",
                verdictOf(gameMedian <= echoMedian + 1.0)});
    report.add({"99th percentile over all " + keys, withUnit(gameP99, 3, "ms"),
                "echo: " + withUnit(echoP99, 3, "ms"), "<= echo + 1 ms",
                verdictOf(gameP99 <= echoP99 + 1.0)});
    addVolume(report, "bytes for the name-field keys", typing, false);
}

struct GameRun {
    int turns = 0;
    int storeTurns = 0;
    Tally wholeGame;
    Tally storeTurnTally;  // every store turn: the roll, the answer's keys and the verdict
    bool won = false;
};

// The player bot rolls and answers every problem right until the win screen shows; gives up
// after `turnLimit` turns.
void playUntilWin(harness::GameBot& bot, harness::PtyRecorder& recorder, int turnLimit,
                  GameRun& run) {
    while (run.turns < turnLimit) {
        Tally turn;
        recorder.tally = &turn;
        auto rolled = bot.roll();
        if (!rolled) {
            break;
        }
        ++run.turns;
        bool store = rolled->waiting == harness::Waiting::Answer;
        auto end = bot.finishTurn(*rolled);
        harness::closeStep(recorder);
        run.wholeGame.add(turn);
        if (store) {
            ++run.storeTurns;
            run.storeTurnTally.add(turn);
        }
        if (!end || harness::showsWinScreen(*end)) {
            run.won = end.has_value();
            break;
        }
    }
    recorder.tally = nullptr;
}

// Setup, the name, then turns until the win screen; the tallies get every update.
bool playToWin(Report& report, PtySession& game, Tally& setup, KeyStep& gameScreen, GameRun& run) {
    harness::PtyRecorder recorder;
    recorder.session = &game;
    recorder.tally = &setup;
    harness::Driver driver = harness::ptyDriver(recorder);
    harness::GameSetup plan;
    plan.winningAmount = "20";
    plan.names = {"Bench"};
    bool begun = harness::beginGame(driver, plan);
    harness::closeStep(recorder);
    if (!begun) {
        report.fail("setup did not go as scripted:\n" + game.screen.picture());
        return false;
    }
    gameScreen = recorder.last;  // the Enter after the name: the whole game screen
    harness::GameBot bot(driver, plan);
    playUntilWin(bot, recorder, 300, run);
    if (!run.won) {
        report.fail("the game did not end in a win after " + std::to_string(run.turns) +
                    " turns:\n" + game.screen.picture());
        return false;
    }
    return true;
}

// Back to the setup screen after the win, then Esc: the way out must still be clean.
void leaveAfterWin(Report& report, PtySession& game, const std::string& name) {
    if (!readUntil(game, winShown, milliseconds(2000))) {
        report.fail("the win screen went away");
    }
    KeyStep back = pressKey(game, "\r");
    bool setupAgain =
        setupShown(game.screen) || readUntil(game, setupShown, milliseconds(2000), &back.output);
    sendKeys(game, "\x1b");
    int status = waitForExit(game, milliseconds(3000));
    report.add({name, setupAgain ? std::to_string(status) : "no setup", "", "0",
                verdictOf(setupAgain && status == 0)});
    if (game.terminal.unknownSequences() > 0) {
        report.fail(std::to_string(game.terminal.unknownSequences()) +
                    " escape sequences unknown to the emulator, first: " +
                    game.terminal.unknownSamples().front());
    }
}

void measureGame(Report& report, const Options& options, Tally& everyUpdate) {
    printSection("A whole scripted game: one player, winning amount 20");
    PtySession game = startInPty({options.game}, options.term);
    PtySession echo = startInPty({options.echo}, options.term);
    Tally whole;
    KeyStep first = startUpStep(game, setupShown);
    if (!setupShown(game.screen)) {
        report.fail("the setup screen did not show:\n" + game.screen.picture());
        stopSession(game);
        stopSession(echo);
        return;
    }
    whole.add(first);
    addVolume(report, "bytes for the setup screen from exec", whole, false);
    report.add({"write(2) calls from exec to the setup screen", std::to_string(first.writeCalls),
                "curses starting, then one each", "", Verdict::Info});

    auto [plain, echoPlain] = measureIdle(game, echo, options.idleSeconds);
    addIdle(report, "player-count prompt", plain, echoPlain, options.idleSeconds);

    KeyStep ignored = pressKey(game, "0", milliseconds(100));
    report.add({"ignored key at the player count",
                std::to_string(ignored.output.bytes.size()) + " B", "nothing changed", "0 B",
                verdictOf(ignored.output.bytes.empty())});

    Tally setup;
    KeyStep gameScreen;
    GameRun run;
    if (!playToWin(report, game, setup, gameScreen, run)) {
        stopSession(game);
        stopSession(echo);
        return;
    }
    Tally screenOnly;
    screenOnly.add(gameScreen);
    addVolume(report, "bytes for the whole game screen", screenOnly);
    whole.add(setup);
    whole.add(run.wholeGame);
    everyUpdate.add(setup);
    everyUpdate.add(run.wholeGame);
    addVolume(
        report,
        "bytes for store turns (" + std::to_string(run.storeTurns) + ": roll, answer, verdict)",
        run.storeTurnTally);
    std::string turns = std::to_string(run.turns) + " turns";
    addVolume(report, "bytes for the whole game (" + turns + "), first screen in", whole);
    // The first screen's bound counts 2000 cells of black the terminal never showed, which a
    // writer that erases in colour covers in a few bytes: without it the ratio is plainer.
    Tally afterFirst;
    afterFirst.add(setup);
    afterFirst.add(run.wholeGame);
    addVolume(report, "bytes for the whole game (" + turns + "), first screen out", afterFirst);

    auto [blink, echoBlink] = measureIdle(game, echo, options.idleSeconds);
    addIdle(report, "win screen (blinking)", blink, echoBlink, options.idleSeconds);
    long long peak = sampleProcess(game.pid).peakResidentKiB;
    report.add({"peak resident memory after the game",
                withUnit(static_cast<double>(peak) / 1024.0, 2, "MiB"), "VmHWM", "< 8 MiB",
                verdictOf(peak < 8 * 1024)});
    leaveAfterWin(report, game, "after the win: setup again, Esc, exit status");
    stopSession(echo);
}

// A terminal without a blink attribute: the backend blinks the win screen itself.
void measureSoftBlink(Report& report, const Options& options) {
    const std::string term = "xterm-color";
    printSection("The win screen where the terminal cannot blink (TERM=" + term + ")");
    PtySession game = startInPty({options.game}, term);
    PtySession echo = startInPty({options.echo}, term);
    Tally setup;
    KeyStep gameScreen;
    GameRun run;
    if (!readUntil(game, setupShown, milliseconds(3000)) ||
        !playToWin(report, game, setup, gameScreen, run)) {
        report.fail("no win screen under " + term);
        stopSession(game);
        stopSession(echo);
        return;
    }
    auto [blink, echoBlink] = measureIdle(game, echo, options.idleSeconds);
    addIdle(report, "win screen (software blink)", blink, echoBlink, options.idleSeconds);
    leaveAfterWin(report, game, "after the win: setup again, Esc, exit status");
    stopSession(echo);
}

// Writes the bytes as fast as the pty takes them, reading the output meanwhile so that
// neither side waits on the other.
void pasteInto(PtySession& session, std::string_view bytes) {
    constexpr std::size_t chunk = 1024;
    while (!bytes.empty() && !session.ended) {
        pollfd fd{session.master, POLLIN | POLLOUT, 0};
        if (poll(&fd, 1, 100) <= 0) {
            continue;
        }
        if ((fd.revents & POLLIN) != 0) {
            readOnce(session, milliseconds(0));
        }
        if ((fd.revents & POLLOUT) != 0) {
            ssize_t n = write(session.master, bytes.data(), std::min(chunk, bytes.size()));
            if (n > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(n));
            }
        }
    }
}

// Text that repeats neither with the row nor with the screen.
std::string pasteText(std::size_t length) {
    const std::string words = "Pocketchanger paste test, no two rows alike: 0123456789!";
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        text += words[i % words.size()];
    }
    return text;
}

enum class PasteField { Name, Answer, WinningAmount };

struct PasteRun {
    double ms = -1;     // from the first byte of the paste to the exit
    double cpuMs = -1;  // the game's CPU from the first byte until its screen settled
    int status = -1;
};

// Brings a fresh game to the field: the first name prompt, a store's answer, or the
// winning-amount question.
bool reachField(PtySession& game, PasteField field) {
    if (!readUntil(game, setupShown, milliseconds(3000))) {
        return false;
    }
    if (field == PasteField::WinningAmount) {
        sendKeys(game, "1");
        return readUntil(game, winningQuestionShown, milliseconds(3000));
    }
    Tally setup;
    if (field == PasteField::Name) {
        return answerSetup(game, "N", setup);
    }
    harness::PtyRecorder recorder;
    recorder.session = &game;
    harness::Driver driver = harness::ptyDriver(recorder);
    harness::GameSetup plan;
    bool begun = harness::beginGame(driver, plan);
    harness::GameBot bot(driver, plan);
    auto store = bot.playUntil(
        [](const harness::TurnRecord& turn) { return turn.waiting == harness::Waiting::Answer; },
        100);
    harness::closeStep(recorder);
    return begun && store && store->waiting == harness::Waiting::Answer;
}

// Reads until the program has written nothing and used no CPU for a spell, so that a screen
// held back behind waiting keys has come out.
void readUntilSettled(PtySession& session) {
    long long cpu = -1;
    auto deadline = BenchClock::now() + std::chrono::seconds(60);
    while (BenchClock::now() < deadline && !session.ended) {
        readUntilQuiet(session, milliseconds(50), milliseconds(50));
        long long now = sampleProcess(session.pid).cpuNanoseconds;
        if (now == cpu) {
            return;
        }
        cpu = now;
    }
}

double cpuMsSince(pid_t pid, const ProcessSample& before) {
    return static_cast<double>(sampleProcess(pid).cpuNanoseconds - before.cpuNanoseconds) / 1e6;
}

// A paste into the field, then the way out: Esc, or Ctrl-C and a key on the winning-amount
// line, which has no Esc. The game runs as `command`, the game alone unless given, and is
// given `startWait` to show its first screen.
PasteRun pasteAndLeave(const Options& options, PasteField field, std::size_t length,
                       std::vector<std::string> command = {},
                       milliseconds startWait = milliseconds(3000)) {
    PasteRun run;
    PtySession game =
        startInPty(command.empty() ? std::vector{options.game} : command, options.term);
    if (!readUntil(game, setupShown, startWait) || !reachField(game, field)) {
        stopSession(game);
        return run;
    }
    readUntilSettled(game);
    std::string text = pasteText(length);
    ProcessSample before = sampleProcess(game.pid);
    auto start = BenchClock::now();
    pasteInto(game, text);
    readUntilSettled(game);
    run.cpuMs = cpuMsSince(game.pid, before);
    sendKeys(game, field == PasteField::WinningAmount ? "\x03x" : "\x1b");
    run.status = waitForExit(game, milliseconds(600'000));
    run.ms = msBetween(start, BenchClock::now());
    return run;
}

// The same bytes through the echo peer: what the pty and a reader cost on their own.
PasteRun echoPaste(const Options& options, std::size_t length) {
    PasteRun run;
    PtySession echo = startInPty({options.echo}, options.term);
    readUntilQuiet(echo, milliseconds(50), milliseconds(500));
    std::string text = pasteText(length);
    ProcessSample before = sampleProcess(echo.pid);
    auto start = BenchClock::now();
    pasteInto(echo, text);
    readUntilSettled(echo);
    run.cpuMs = cpuMsSince(echo.pid, before);
    run.ms = msBetween(start, BenchClock::now());
    stopSession(echo);
    return run;
}

void measurePaste(Report& report, const Options& options) {
    printSection("A paste: the game's CPU beside a raw echo's, interleaved, then the way out");
    struct PasteCase {
        const char* what;
        PasteField field;
        std::size_t length;
        bool goal;
    };
    const PasteCase cases[] = {
        {"name field, 64 K", PasteField::Name, 64 << 10, false},
        {"name field, 1 MB", PasteField::Name, 1'000'000, true},
        {"answer field, 1 MB", PasteField::Answer, 1'000'000, true},
        {"winning-amount line, 1 MB", PasteField::WinningAmount, 1'000'000, true},
    };
    for (const PasteCase& c : cases) {
        std::vector<double> gameCpu;
        std::vector<double> echoCpu;
        std::vector<double> ratios;  // each run's game beside the echo that followed it
        std::vector<double> exitMs;
        bool clean = true;
        for (int i = 0; i < options.pasteRuns; ++i) {
            PasteRun run = pasteAndLeave(options, c.field, c.length);
            PasteRun echoed = echoPaste(options, c.length);
            clean = clean && run.status == 0;
            gameCpu.push_back(run.cpuMs);
            echoCpu.push_back(echoed.cpuMs);
            ratios.push_back(echoed.cpuMs > 0 ? run.cpuMs / echoed.cpuMs : 0);
            exitMs.push_back(run.ms);
        }
        if (!clean) {
            report.fail(std::string(c.what) + ": the game did not end with status 0");
        }
        double game = median(gameCpu);
        double echo = median(echoCpu);
        // The echo's own CPU swings with the machine's load: the pairs' ratios keep each run
        // beside the echo of the same moment.
        double ratio = median(ratios);
        std::string runs = std::to_string(options.pasteRuns) + " runs";
        report.add({std::string("paste CPU, ") + c.what + ", median of " + runs,
                    withUnit(game, 1, "ms") + " (" + withUnit(ratio, 1, "x") + ")",
                    "echo: " + withUnit(echo, 1, "ms"), c.goal ? "<= 3 x echo" : "",
                    c.goal ? verdictOf(ratio <= 3.0) : Verdict::Info});
        report.add({std::string("paste, ") + c.what + ", first byte to exit",
                    withUnit(median(exitMs), 0, "ms"), "", c.goal ? "< 2000 ms" : "",
                    c.goal ? verdictOf(median(exitMs) < 2000) : Verdict::Info});
    }
}

// A 1 MB paste's instructions in the field's own loop and what it calls, under callgrind:
// unlike CPU time they do not swing with the machine's load. Skipped without valgrind.
void measurePasteInstructions(Report& report, const Options& options) {
    printSection("A 1 MB paste's instructions in the field, under callgrind");
    std::optional<std::string> valgrind = valgrindPath();
    if (!valgrind) {
        std::printf("  skipped: valgrind is not installed\n");
        return;
    }
    // Each pattern names the function whole: collection is toggled again on entering any
    // function that matches, such as a lambda inside it, which would leave that out.
    struct Counted {
        const char* what;
        PasteField field;
        const char* collect;
        const char* file;  // kept under this name
    };
    const Counted cases[] = {
        {"name field", PasteField::Name, "*runField(Console&, EntryField)", "name"},
        {"answer field", PasteField::Answer, "*runField(Console&, EntryField)", "answer"},
        {"winning-amount line", PasteField::WinningAmount, "Console::readLine*()",
         "winning-amount"},
    };
    constexpr std::size_t length = 1'000'000;
    for (const Counted& c : cases) {
        const bool kept = !options.countsDir.empty();
        std::string out = kept ? options.countsDir + "/callgrind." + c.file
                               : "/tmp/pocket-callgrind-" + std::to_string(getpid()) + ".out";
        PasteRun run = pasteAndLeave(options, c.field, length,
                                     underCallgrind(*valgrind, options.game, c.collect, out),
                                     milliseconds(60'000));
        std::optional<long long> counted = countedInstructions(out);
        if (!kept) {
            std::remove(out.c_str());
        }
        if (run.status != 0 || !counted) {
            report.fail(std::string(c.what) + ": no count under callgrind");
            continue;
        }
        auto perByte = static_cast<double>(*counted) / static_cast<double>(length);
        report.add({std::string("instructions, ") + c.what + ", 1 MB",
                    withUnit(static_cast<double>(*counted) / 1e6, 1, "M"),
                    withUnit(perByte, 1, "a byte"), "", Verdict::Info});
    }
}

void reportWrites(Report& report, const Tally& everyUpdate) {
    printSection("Write calls, every update after the first screen");
    double average = everyUpdate.updates == 0
                         ? 0
                         : static_cast<double>(everyUpdate.writeCalls) / everyUpdate.updates;
    report.add({"write(2) calls per update, average", withUnit(average, 2, ""),
                std::to_string(everyUpdate.updates) + " updates", "1",
                verdictOf(average <= 1.0 + 1e-9)});
    report.add({"write(2) calls per update, most", std::to_string(everyUpdate.maxWritesPerUpdate),
                "counted in /proc/PID/io", "1", verdictOf(everyUpdate.maxWritesPerUpdate <= 1)});
    // Curses shows and hides the cursor with a write of its own, ahead of the refresh.
    report.add({"updates that show or hide the text cursor",
                std::to_string(everyUpdate.cursorUpdates) + ", " +
                    std::to_string(everyUpdate.cursorWriteCalls) + " writes",
                "the line editor opening and closing", "", Verdict::Info});
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--quick") {
            options.idleSeconds = 2;
            options.latencyKeys = 60;
            options.latencyRuns = 2;
            options.starts = 3;
            options.pasteRuns = 1;
        } else if (arg == "--paste") {
            options.pasteOnly = true;
        } else if (arg == "--instructions") {
            options.instructionsOnly = true;
        } else if (arg == "--keep-counts" && i + 1 < argc) {
            options.countsDir = argv[++i];
        } else if (arg == "--start") {
            options.startOnly = true;
        } else if (arg == "--idle" && i + 1 < argc) {
            options.idleSeconds = std::atoi(argv[++i]);
        } else if (arg == "--term" && i + 1 < argc) {
            options.term = argv[++i];
        } else if (arg == "--trace" && i + 1 < argc) {
            options.trace = argv[++i];
        } else if (options.game.empty()) {
            options.game = arg;
        } else if (options.echo.empty()) {
            options.echo = arg;
        } else {
            options.curses = arg;
        }
    }
    if (options.game.empty() || options.echo.empty() || options.curses.empty()) {
        std::fprintf(stderr,
                     "usage: %s GAME ECHO-PEER CURSES-PEER [--quick] [--paste] [--instructions] "
                     "[--keep-counts DIR] [--start] "
                     "[--idle SECONDS] "
                     "[--term TERM] [--trace FILE]\n",
                     argv[0]);
        std::exit(2);
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parse(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::FILE* trace = nullptr;
    if (!options.trace.empty()) {
        trace = std::fopen(options.trace.c_str(), "w");
        if (trace == nullptr) {
            std::perror(options.trace.c_str());
            return 2;
        }
        traceStepsTo(trace);
    }
    Report report;
    Tally everyUpdate;
    std::printf("Terminal measurements: %s in an 80x25 pty, TERM=%s, C.UTF-8\n",
                options.game.c_str(), options.term.c_str());
    if (options.instructionsOnly) {
        measurePasteInstructions(report, options);
    } else if (options.pasteOnly || options.startOnly) {
        if (options.startOnly) {
            measureStartUp(report, options);
        }
        if (options.pasteOnly) {
            measurePaste(report, options);
        }
    } else {
        measureStartUp(report, options);
        measureLatency(report, options, everyUpdate);
        measureGame(report, options, everyUpdate);
        measureSoftBlink(report, options);
        measurePaste(report, options);
        measurePasteInstructions(report, options);
        reportWrites(report, everyUpdate);
    }
    printGoalSummary(report.figures);
    if (trace != nullptr) {
        std::fclose(trace);
    }
    return report.sound ? 0 : 1;
}
