// The parts of the terminal backend and the state they share, seen only by its own files.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "terminal/input_deadline.h"
#include "terminal/screen_writer.h"
#include "terminal/terminal.h"
#include "terminal/terminal_abilities.h"

// Everything the terminal parts share. Plain data; the parts are free functions over it.
struct TerminalState {
    int fd = -1;  // the terminal, opened afresh for keys and output alike
    TerminalAbilities abilities;
    std::array<bool, 256> unicodeGlyph{};  // drawn as its Unicode glyph, else as a fallback
    int rows = screenRows;
    int columns = screenColumns;
    bool tooSmall = false;

    Screen model{};  // the screen as the game last presented it
    CursorView cursor{};
    bool drawPending = false;  // presented, but held back while keys wait
    bool bellPending = false;  // rung, but held back while keys wait: one bell for them all
    Screen shown{};            // what the terminal shows of the model
    bool redrawWhole = true;
    bool shapeKnown = false;
    CursorShape shownShape = CursorShape::Hidden;

    TerminalCodes codes;
    std::array<Glyph, 256> glyphs;             // the bytes of each code's glyph
    std::array<bool, 256> lineDrawingGlyph{};  // written with the line-drawing set selected
    std::string clear;
    std::string hideCursor;
    std::string showCursor;
    std::string cursorVeryVisible;
    std::string bell;
    const char* cursorShape = nullptr;  // Ss, taking the shape's number
    TerminalView view;
    ScreenLooks shownLooks;  // what the terminal shows, cell by cell
    ScreenLooks wantedLooks;
    bool restyle = false;  // every cell's look must be worked out again
    enum class Visibility {
        Unknown,
        Hidden,
        Normal,
        VeryVisible
    } cursorVisibility = Visibility::Unknown;

    bool softBlinkVisible = true;
    WaitClock::time_point nextBlinkToggle{};

    // Bytes read; those before inputAt are decoded already. Taking keys from the front moves
    // only the mark, so a flood costs the same per byte however long it is.
    std::string input;
    std::size_t inputAt = 0;
    WaitClock::time_point inputSince{};
    std::chrono::milliseconds escapeDelay{25};
};

inline std::string_view pendingInput(const TerminalState& state) {
    return std::string_view(state.input).substr(state.inputAt);
}

// terminal_device.cpp: the terminal itself and its modes.
// Opens the one terminal of standard input and output afresh, so that its writes can be made
// without blocking the shell's own; throws TerminalUnavailable.
int openTerminal();
void saveTerminalModes(int fd);
void enterRawMode();
void restoreSavedModes();
// True while our process group owns the terminal; safe inside a signal handler.
bool inForeground();
void closeTerminal();
// Writes what the terminal takes within a short while; true when all of it was written.
bool writeTerminal(int fd, const char* bytes, std::size_t length);
// For the signal handlers: writes what the terminal takes at once and drops the rest.
void writeWithoutWaiting(const char* bytes, std::size_t length);

// terminal_terminfo.cpp: the terminal type's capabilities, read once.
// Throws TerminalUnavailable for an unset, unknown or unusable TERM.
void loadTerminfo(const char* term, int fd);
void unloadTerminfo();
TerminalFacts readTerminalFacts();
// A string capability of the terminal, or null when it has none.
const char* capability(const char* name);
int numericCapability(const char* name);
// Terminfo text without its padding, ready to be written as it is.
void appendTerminfo(std::string& bytes, const char* text);
std::string terminfoText(const char* name);
// A capability with its parameters filled in; empty when the terminal lacks it.
std::string withParameters(const char* text, int first, int second = 0);

// terminal_output.cpp: drawing the model with the terminal's colours and glyphs.
void learnLooks(TerminalState& state);
// Draws what changed since the last call (or everything after a resize) with one write.
void drawScreen(TerminalState& state);
// When cells blinking in software must next switch; nothing while no such cell is shown.
std::optional<WaitClock::time_point> nextSoftBlink(TerminalState& state);
void toggleSoftBlink(TerminalState& state);
// After the terminal was given back for a while: nothing it shows can be trusted.
void forgetWhatIsShown(TerminalState& state);

// terminal_size.cpp: following the terminal's size.
void followTerminalSize(TerminalState& state);

// terminal_input.cpp: waiting for bytes, a resize or the end of the terminal.
enum class InputEvent { Bytes, Timeout, Woken, Hangup };
void watchResizes();
void stopWatchingResizes();
bool takeResize();
// Ends the wait for input at once; safe inside a signal handler.
void wakeTheWait();
// Waits once: until bytes come, a signal wakes it, or the deadline passes (none: no timeout).
InputEvent waitForInput(TerminalState& state, std::optional<WaitClock::time_point> deadline);
// True when bytes wait to be read, without waiting for any.
bool inputWaiting(const TerminalState& state);

// terminal_restore.cpp: giving the terminal back on every way out, and taking it again.
// The bytes that start our screen (written now) and that give the terminal back.
void writeStartBytes(int fd);
void prepareRestoreBytes(int rows);
// Every signal that ends the process gives the terminal back, then ends it the same way; the
// stop signals give it back, then stop it.
void installExitHandlers();
void removeExitHandlers();
void restoreTerminal(int fd);
// True once after the process went on from a stop: the terminal must be taken again.
bool takeContinued();
