// SPDX-License-Identifier: GPL-3.0-or-later
// The real terminal: opening and closing it, presenting the screen, reading keys.
#include "terminal/terminal.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "console/console.h"
#include "terminal/escape_delay.h"
#include "terminal/grow_request.h"
#include "terminal/results_file.h"
#include "terminal/size_notice.h"
#include "terminal/terminal_parts.h"

namespace {

// The terminal is gone: nothing more can be shown or read.
constexpr int terminalLostStatus = 1;

TerminalEnvironment readEnvironment() {
    TerminalEnvironment environment;
    environment.insideTmux = std::getenv("TMUX") != nullptr;
    environment.insideScreen = std::getenv("STY") != nullptr;
    environment.utf8 = localeIsUtf8();
    return environment;
}

// The next key of the bytes read, if they hold one. Keys typed while the notice shows must not
// act on the game; only its ways out do.
KeyPress nextKey(TerminalState& state) {
    while (true) {
        KeyPress key = takeWholeKey(state.reader);
        // Only a sequence begun at the front needs the time, to know if its rest is due.
        if (key.empty() && inputPending(state.reader)) {
            key = takeKey(state.reader, WaitClock::now());
        }
        if (key.empty() || !state.size.tooSmall) {
            return key;
        }
        if (leavesFromNotice(key)) {
            throw ProgramExit{0};
        }
    }
}

// Keys that act before anyone could see or hear the present moment.
bool keysWaiting(const TerminalState& state) {
    return inputPending(state.reader) || inputWaiting();
}

bool inLines(const TerminalState& state) {
    return state.presentation == Presentation::Lines;
}

// The lines take the terminal as it is: nothing to set up.
void writeStartBytes(const TerminalState& state) {
    if (inLines(state)) {
        return;
    }
    std::string bytes = startBytes(state.terminfo, state.reader.highBytes);
    writeTerminal(bytes.data(), bytes.size());
}

// What a way out writes: the screen's restore, or for the lines the open line ended; and a
// window grown at start given back its size.
void prepareRestore(const TerminalState& state) {
    if (inLines(state)) {
        prepareRestoreBytes(closingBytes(state.lines));
        return;
    }
    std::string bytes = restoreBytes(state.terminfo, state.reader.highBytes, state.size.rows);
    if (state.grown) {
        bytes += shrinkBackRequest(*state.grown, state.size.rows, state.size.columns);
    }
    prepareRestoreBytes(bytes);
}

void followTerminalSize(TerminalState& state) {
    state.size = readTerminalSize(state.terminfo);
    // Lines fit any size: they wrap to its width.
    if (inLines(state)) {
        state.size.tooSmall = false;
    }
    redrawWholeNext(state.writer);
    prepareRestore(state);
}

// Draws the screen again where it is drawn at all.
void redraw(TerminalState& state) {
    if (!inLines(state)) {
        drawScreen(state.writer, state.size);
    }
}

// After a stop: raw mode and our screen again. In the background the change of modes stops
// the process once more, until it is brought to the front.
void takeTerminalAgain(TerminalState& state) {
    enterRawMode();
    writeStartBytes(state);
    forgetWhatIsShown(state.writer);
}

// What the signals left to do; true when the screen must be drawn again.
bool followWakeUps(TerminalState& state) {
    bool again = takeContinued();
    if (again) {
        takeTerminalAgain(state);
    }
    bool resized = takeResize();
    if (again || resized) {
        followTerminalSize(state);
    }
    return again || resized;
}

// A window too small for the screen is asked once to grow, and given a moment to do so before
// the size notice shows; one that does not answer keeps the notice until the user makes it
// larger.
void askToGrow(TerminalState& state, const TerminalEnvironment& environment, const char* term) {
    const GrowFacts facts{capText(state.terminfo, Cap::cursorAddress), term ? term : "",
                          environment.insideTmux, environment.insideScreen};
    // Lines fit any window: nothing is asked of it.
    if (inLines(state) || !state.size.tooSmall || !mayAskToGrow(facts)) {
        return;
    }
    const TerminalSize before = state.size;
    const std::string request = growRequest(state.size.rows, state.size.columns);
    writeTerminal(request.data(), request.size());
    const WaitClock::time_point deadline = WaitClock::now() + growPatience;
    while (state.size.tooSmall) {
        const InputEvent event = waitForInput(state.reader, deadline, false);
        if (event == InputEvent::Woken) {
            followWakeUps(state);
        } else if (event != InputEvent::Bytes) {
            // Out of time, or a terminal gone: the first wait for a key deals with that.
            return;
        }
    }
    state.grown = GrownWindow{before.rows, before.columns, state.size.rows, state.size.columns};
    prepareRestore(state);
}

}  // namespace

TerminalPlatform::TerminalPlatform(Presentation presentation)
    : state_(std::make_unique<TerminalState>()) {
    TerminalState& state = *state_;
    state.presentation = presentation;
    openTerminal();
    try {
        // Only the character set is the user's: numbers keep the C locale's point, and the
        // other categories are not loaded at all.
        std::setlocale(LC_CTYPE, "");
        // Plain lines need nothing of the terminal type, so any TERM will do.
        if (!inLines(state)) {
            state.terminfo = loadTerminfo(std::getenv("TERM"), terminalDescriptor());
        }
        saveTerminalModes();
    } catch (const TerminalUnavailable&) {
        closeTerminal();
        throw;
    }
    TerminalEnvironment environment = readEnvironment();
    if (!inLines(state)) {
        learnLooks(state.writer, state.terminfo, terminalFacts(state.terminfo, environment));
    }
    state.lines.ascii = !environment.utf8;
    learnInput(state.reader, environment.utf8 ? HighBytes::Utf8 : HighBytes::MetaBit,
               escapeDelay({std::getenv("ESCDELAY"), std::getenv("SSH_CONNECTION"),
                            std::getenv("SSH_TTY")}));
    followTerminalSize(state);
    // The wake-up pipe is there before any handler that writes to it, and stays until after.
    watchResizes();
    installExitHandlers();
    enterRawMode();
    writeStartBytes(state);
    askToGrow(state, environment, std::getenv("TERM"));
}

TerminalPlatform::~TerminalPlatform() {
    restoreTerminal();
    removeExitHandlers();
    stopWatchingResizes();
    closeTerminal();
}

void TerminalPlatform::present(const Screen& screen, const CursorView& cursor) {
    TerminalState& state = *state_;
    // The lines show the narrator's words instead, which follow.
    if (inLines(state)) {
        return;
    }
    holdPresentation(state.writer, screen, cursor);
    followWakeUps(state);
    // While more keys wait, this picture would be replaced before anyone could see it.
    if (!keysWaiting(state)) {
        catchUp(state.writer, state.size);
    }
}

bool TerminalPlatform::narrates() const {
    return inLines(*state_);
}

void TerminalPlatform::narrate(const Narration& narration) {
    TerminalState& state = *state_;
    followWakeUps(state);
    std::string bytes = linesOf(state.lines, narration, state.size.columns);
    writeTerminal(bytes.data(), bytes.size());
    prepareRestore(state);
}

KeyPress TerminalPlatform::readKey() {
    TerminalState& state = *state_;
    // Most of a paste: a key whole at the front, taken without the copies a key passed through
    // the loop below costs.
    if (!state.size.tooSmall && printableAtFront(state.reader)) {
        return takePrintable(state.reader);
    }
    WriterState& writer = state.writer;
    while (true) {
        KeyPress key = nextKey(state);
        if (!key.empty()) {
            return key;
        }
        // An unfinished sequence may wait here: what the keys before it held back shows now.
        if (heldBack(writer) && !inputWaiting()) {
            catchUp(writer, state.size);
        }
        WaitFacts facts = inputWaitFacts(state.reader);
        facts.nextBlink = nextSoftBlink(writer, state.size);
        switch (waitForInput(state.reader, nextDeadline(facts), outputOwed(writer))) {
            case InputEvent::Bytes:
                break;
            case InputEvent::Woken:
                if (followWakeUps(state)) {
                    redraw(state);
                }
                break;
            case InputEvent::Writable:
                // The terminal takes output again: what it missed is drawn whole, at once.
                outputResumed();
                redraw(state);
                break;
            case InputEvent::Hangup:
                throw ProgramExit{terminalLostStatus};
            case InputEvent::Timeout:
                // A sequence whose rest is due is taken at the top of the loop.
                if (auto blink = nextSoftBlink(writer, state.size);
                    blink && WaitClock::now() >= *blink) {
                    toggleSoftBlink(writer, state.size);
                }
                break;
        }
    }
}

void TerminalPlatform::bell() {
    TerminalState& state = *state_;
    if (inLines(state)) {
        writeTerminal("\a", 1);
        return;
    }
    holdBell(state.writer);
    if (!keysWaiting(state)) {
        ringHeldBell(state.writer);
    }
}

void TerminalPlatform::expectKey(KeyWait /*kind*/, std::size_t longestText) {
    state_->waitTakesText = longestText > 0;
}

// Only a key whole in the bytes read counts: the next readKey then returns it at once, with
// nothing held back to show meanwhile. Lines are never replaced: there every update is
// written but those within a text typed ahead, so that a question answered ahead is still
// shown and the text is echoed before the Enter that ends it, while a paste's run of printable
// keys is taken in whole and written once.
bool TerminalPlatform::keyWaiting() {
    const TerminalState& state = *state_;
    if (inLines(state)) {
        return state.waitTakesText && printableAtFront(state.reader);
    }
    return !state.size.tooSmall && keyWhole(state.reader);
}

// A run only while keyWaiting says a key waits, in lines as on the screen.
std::string_view TerminalPlatform::typedAhead() {
    return keyWaiting() ? printableRun(state_->reader) : std::string_view{};
}

// The bells of the run were held while its keys waited; that of its last key is heard now if
// nothing waits after it, as it would have been had the keys come one by one.
void TerminalPlatform::takeTyped(std::size_t count) {
    TerminalState& state = *state_;
    takePrintables(state.reader, count);
    if (state.writer.bellPending && !keysWaiting(state)) {
        ringHeldBell(state.writer);
    }
}

void TerminalPlatform::shareResults(std::string_view csv, std::string_view /*table*/) {
    keepResultsForSignals(csv);
}

bool localeIsUtf8() {
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

double TerminalPlatform::steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

LocalTime TerminalPlatform::now() {
    timespec clock{};
    clock_gettime(CLOCK_REALTIME, &clock);
    std::tm local{};
    localtime_r(&clock.tv_sec, &local);
    constexpr long nanosecondsPerHundredth = 10'000'000;
    double hundredths = static_cast<double>(clock.tv_nsec / nanosecondsPerHundredth);
    return LocalTime{
        local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
        local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + hundredths / 100.0};
}
