// The real terminal: opening and closing it, presenting the screen, reading keys.
#include "terminal/terminal.h"

#include <clocale>
#include <cstdlib>
#include <ctime>

#include "console/console.h"
#include "terminal/key_decoder.h"
#include "terminal/terminal_parts.h"

namespace {

// The terminal is gone: nothing more can be shown or read.
constexpr int terminalLostStatus = 1;

// Takes what the front of the input holds: a key, bytes to drop, or not enough yet.
DecodedInput takeInput(TerminalState& state, bool final) {
    DecodedInput decoded = decodeKey(pendingInput(state), final);
    state.inputAt += decoded.length;
    // Keys typed while the notice shows must not act on the game.
    if (decoded.status == DecodeStatus::Key && state.tooSmall) {
        decoded.status = DecodeStatus::Dropped;
    }
    return decoded;
}

// The next key among the bytes already read, if they hold one.
KeyPress decodedKey(TerminalState& state) {
    while (!pendingInput(state).empty()) {
        DecodedInput decoded = takeInput(state, false);
        if (decoded.status == DecodeStatus::Key) {
            return decoded.key;
        }
        if (decoded.status == DecodeStatus::Incomplete) {
            break;
        }
    }
    return {};
}

WaitFacts waitFacts(const TerminalState& state) {
    WaitFacts facts;
    facts.inputPending = !pendingInput(state).empty();
    facts.loneEscape = pendingInput(state) == "\x1b";
    facts.inputSince = state.inputSince;
    facts.escapeDelay = state.escapeDelay;
    return facts;
}

// The bytes of a sequence begun have waited long enough for the rest.
bool sequenceDue(const TerminalState& state) {
    auto due = nextDeadline(waitFacts(state));
    return due && WaitClock::now() >= *due;
}

// Nobody hears a bell a key apart from the next, so while keys wait they share one.
void ringPendingBell(TerminalState& state) {
    if (state.bellPending) {
        state.bellPending = false;
        writeTerminal(state.fd, state.bell.data(), state.bell.size());
    }
}

// What was held back while keys waited: the last picture presented, then the bell.
void catchUp(TerminalState& state) {
    if (state.drawPending) {
        drawScreen(state);
    }
    ringPendingBell(state);
}

// Keys that act before anyone could see or hear the present moment.
bool keysWaiting(const TerminalState& state) {
    return !pendingInput(state).empty() || inputWaiting(state);
}

// After a stop: raw mode and our screen again. In the background the change of modes stops
// the process once more, until it is brought to the front.
void takeTerminalAgain(TerminalState& state) {
    enterRawMode();
    writeStartBytes(state.fd);
    forgetWhatIsShown(state);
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

}  // namespace

TerminalPlatform::TerminalPlatform() : state_(std::make_unique<TerminalState>()) {
    TerminalState& state = *state_;
    state.fd = openTerminal();
    try {
        // Only the character set is the user's: numbers keep the C locale's point, and the
        // other categories are not loaded at all.
        std::setlocale(LC_CTYPE, "");
        loadTerminfo(std::getenv("TERM"), state.fd);
        saveTerminalModes(state.fd);
    } catch (const TerminalUnavailable&) {
        unloadTerminfo();
        closeTerminal();
        throw;
    }
    learnLooks(state);
    state.escapeDelay = std::chrono::milliseconds(escapeDelayMilliseconds(std::getenv("ESCDELAY")));
    followTerminalSize(state);
    // The wake-up pipe is there before any handler that writes to it, and stays until after.
    watchResizes();
    installExitHandlers();
    enterRawMode();
    writeStartBytes(state.fd);
}

TerminalPlatform::~TerminalPlatform() {
    restoreTerminal(state_->fd);
    removeExitHandlers();
    stopWatchingResizes();
    unloadTerminfo();
    closeTerminal();
}

void TerminalPlatform::present(const Screen& screen, const CursorView& cursor) {
    TerminalState& state = *state_;
    state.model = screen;
    state.cursor = cursor;
    state.drawPending = true;
    followWakeUps(state);
    // While more keys wait, this picture would be replaced before anyone could see it.
    if (!keysWaiting(state)) {
        catchUp(state);
    }
}

KeyPress TerminalPlatform::readKey() {
    TerminalState& state = *state_;
    while (true) {
        KeyPress key = decodedKey(state);
        if (!key.empty()) {
            return key;
        }
        // An unfinished sequence may wait here: what the keys before it held back shows now.
        if ((state.drawPending || state.bellPending) && !inputWaiting(state)) {
            catchUp(state);
        }
        WaitFacts facts = waitFacts(state);
        facts.nextBlink = nextSoftBlink(state);
        switch (waitForInput(state, nextDeadline(facts))) {
            case InputEvent::Bytes:
                break;
            case InputEvent::Woken:
                if (followWakeUps(state)) {
                    drawScreen(state);
                }
                break;
            case InputEvent::Hangup:
                throw ProgramExit{terminalLostStatus};
            case InputEvent::Timeout:
                if (sequenceDue(state)) {
                    DecodedInput decoded = takeInput(state, true);
                    if (decoded.status == DecodeStatus::Key) {
                        return decoded.key;
                    }
                }
                if (auto blink = nextSoftBlink(state); blink && WaitClock::now() >= *blink) {
                    toggleSoftBlink(state);
                }
                break;
        }
    }
}

void TerminalPlatform::bell() {
    TerminalState& state = *state_;
    state.bellPending = true;
    if (!keysWaiting(state)) {
        ringPendingBell(state);
    }
}

// Only a key whole in the bytes read counts: the next readKey then returns it at once, with
// nothing held back to show meanwhile.
bool TerminalPlatform::keyWaiting() {
    const TerminalState& state = *state_;
    std::string_view input = pendingInput(state);
    if (state.tooSmall || input.empty()) {
        return false;
    }
    // Most of a paste is printable ASCII, each byte a key of its own.
    auto first = static_cast<unsigned char>(input.front());
    return (first >= ' ' && first < 0x7f) || decodeKey(input, false).status == DecodeStatus::Key;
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
