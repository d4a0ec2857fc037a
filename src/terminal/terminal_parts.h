// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the terminal backend and the records they keep, seen only by its own files.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "terminal/grow_request.h"
#include "terminal/input_deadline.h"
#include "terminal/key_reader.h"
#include "terminal/line_writer.h"
#include "terminal/presentation.h"
#include "terminal/screen_writer.h"
#include "terminal/terminal_abilities.h"
#include "terminal/terminal_codes.h"
#include "terminal/terminal_unavailable.h"
#include "terminal/terminfo_record.h"

// What the writer remembers: the screen presented and the one shown, the looks and codes it
// draws with, the cursor and the software blink. Owned by terminal_output.cpp.
struct WriterState {
    TerminalAbilities abilities;
    TerminalCodes codes;
    ScreenControls controls;
    std::array<Glyph, 256> glyphs;             // the bytes of each code's glyph
    std::array<bool, 256> lineDrawingGlyph{};  // written with the line-drawing set selected

    Screen model{};  // the screen as the game last presented it
    CursorView cursor{};
    bool drawPending = false;  // presented, but held back while keys wait
    bool bellPending = false;  // rung, but held back while keys wait: one bell for them all
    // A write was cut short: the whole screen is owed once the terminal takes output again.
    bool owed = false;

    Screen shown{};  // what the terminal shows of the model
    bool redrawWhole = true;
    bool restyle = false;  // every cell's look must be worked out again
    TerminalView view;
    ScreenLooks shownLooks;  // what the terminal shows, cell by cell
    ScreenLooks wantedLooks;
    bool shapeKnown = false;
    CursorShape shownShape = CursorShape::Hidden;
    enum class Visibility {
        Unknown,
        Hidden,
        Normal,
        VeryVisible
    } cursorVisibility = Visibility::Unknown;

    bool softBlinkVisible = true;
    WaitClock::time_point nextBlinkToggle{};
};

// The terminal's size; the model is shown only when all of it fits.
struct TerminalSize {
    int rows = screenRows;
    int columns = screenColumns;
    bool tooSmall = false;
};

// What the signal handlers read is not here but in a few named atomics: the descriptor
// (terminal_device.cpp), the restore bytes and the flag of a continue (terminal_restore.cpp),
// and the flag of a resize (terminal_input.cpp).
struct TerminalState {
    Presentation presentation = Presentation::Screen;
    TerminfoRecord terminfo;  // read once at start, then only read; none for the lines
    WriterState writer;
    ReaderState reader;
    TerminalSize size;
    LineWriterState lines;             // what the line mode remembers
    std::optional<GrownWindow> grown;  // the window grew when asked at start
    bool waitTakesText = false;        // the game waits for a text, not a single key
};

// terminal_device.cpp: the terminal itself and its modes. It holds the one descriptor, which
// the signal handlers read too.
// Opens the one terminal of standard input and output afresh, so that its writes can be made
// without blocking the shell's own; throws TerminalUnavailable.
void openTerminal();
int terminalDescriptor();
void saveTerminalModes();
void enterRawMode();
void restoreSavedModes();
// True while our process group owns the terminal; safe inside a signal handler.
bool inForeground();
void closeTerminal();
enum class Written {
    Whole,
    CutShort,  // the terminal took no more for a while: full, or stopped by XOFF
    Refused,   // the terminal gave an error
};
// Writes what the terminal takes within a short while. Once a write was cut short, the next
// ones wait for nothing until the terminal takes output again.
Written writeTerminal(const char* bytes, std::size_t length);
// The terminal took output again after a write was cut short: writes wait a while again.
void outputResumed();
// Waits up to `patience` for a terminal that takes nothing, stalled or not.
Written writeTerminalWithin(const char* bytes, std::size_t length,
                            std::chrono::milliseconds patience);
// For the signal handlers: writes what the terminal takes at once and drops the rest.
void writeWithoutWaiting(const char* bytes, std::size_t length);

// terminal_terminfo.cpp: the terminal type's capabilities, read once into a record.
// Throws TerminalUnavailable for an unset, unknown or unusable TERM.
TerminfoRecord loadTerminfo(const char* term, int fd);

// terminal_output.cpp: drawing the model with the terminal's colours and glyphs.
void learnLooks(WriterState& writer, const TerminfoRecord& terminfo, const TerminalFacts& facts);
// Keeps the screen presented, to be drawn now or once the keys that wait are taken.
void holdPresentation(WriterState& writer, const Screen& screen, const CursorView& cursor);
// Keeps a bell rung, to sound now or once for all the keys that wait.
void holdBell(WriterState& writer);
// True while a presentation or a bell is held back.
bool heldBack(const WriterState& writer);
// Nobody hears a bell a key apart from the next, so while keys wait they share one.
void ringHeldBell(WriterState& writer);
// What was held back: the last picture presented, then the bell.
void catchUp(WriterState& writer, const TerminalSize& size);
// Draws what changed since the last call (or everything after a resize) with one write.
void drawScreen(WriterState& writer, const TerminalSize& size);
// True while a write was cut short and the terminal is owed the whole screen.
bool outputOwed(const WriterState& writer);
// When cells blinking in software must next switch; nothing while no such cell is shown.
std::optional<WaitClock::time_point> nextSoftBlink(WriterState& writer, const TerminalSize& size);
void toggleSoftBlink(WriterState& writer, const TerminalSize& size);
// After a resize: the whole screen is drawn again.
void redrawWholeNext(WriterState& writer);
// After the terminal was given back for a while: nothing it shows can be trusted.
void forgetWhatIsShown(WriterState& writer);

// terminal_size.cpp: following the terminal's size; the type's own where the terminal tells none.
TerminalSize readTerminalSize(const TerminfoRecord& terminfo);

// terminal_input.cpp: waiting for bytes, a resize or the end of the terminal; the bytes go to
// the reader (key_reader.h), which takes the keys from them.
enum class InputEvent { Bytes, Timeout, Woken, Hangup, Writable };
void watchResizes();
void stopWatchingResizes();
bool takeResize();
// Ends the wait for input at once; safe inside a signal handler.
void wakeTheWait();
// Waits once: until bytes come, a signal wakes it, the deadline passes (none: no timeout), or,
// while output is owed, the terminal takes output again.
InputEvent waitForInput(ReaderState& reader, std::optional<WaitClock::time_point> deadline,
                        bool outputOwed);
// True when bytes wait to be read, without waiting for any.
bool inputWaiting();

// terminal_restore.cpp: giving the terminal back on every way out, and taking it again.
// The bytes that give the terminal back, made ready for the signal handlers.
void prepareRestoreBytes(const std::string& bytes);
// Every signal that ends the process gives the terminal back, then ends it the same way; the
// stop signals give it back, then stop it.
void installExitHandlers();
void removeExitHandlers();
// On a normal way out: waits a few seconds at most for a stalled terminal to take the bytes.
void restoreTerminal();
// True once after the process went on from a stop: the terminal must be taken again.
bool takeContinued();
