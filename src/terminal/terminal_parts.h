// The parts of the terminal backend, shared only among its own files.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "terminal/terminal.h"

// terminal_output.cpp: drawing the model with the terminal's colours and glyphs.
void learnAbilities(TerminalState& state);
// Draws what changed since the last call (or everything after a resize) with one write.
void drawScreen(TerminalState& state);
// When cells blinking in software must next switch; nothing while no such cell is shown.
std::optional<std::chrono::steady_clock::time_point> nextSoftBlink(TerminalState& state);
void toggleSoftBlink(TerminalState& state);
// Resets attributes, colours, cursor and its shape; the terminal's modes stay as they are.
void resetLook(TerminalState& state);

// terminal_size.cpp: following the terminal's size.
void followTerminalSize(TerminalState& state);

// terminal_input.cpp: waiting for bytes, a resize or the end of the terminal.
enum class InputEvent { Bytes, Timeout, Woken, Hangup };
void watchResizes();
void stopWatchingResizes();
bool takeResize();
InputEvent waitForInput(TerminalState& state, std::chrono::milliseconds wait);

// terminal_type.cpp: throws TerminalUnavailable for an unset, unknown or unusable TERM.
void checkTerminalType(const char* term);

// terminal_restore.cpp: giving the terminal back on every way out.
void saveTerminalModes();
void prepareRestoreBytes(int rows);
void installExitHandlers();
void removeExitHandlers();
void restoreSavedModes();
// A string capability of the terminal, or null when it has none.
const char* capability(const char* name);
// Terminfo text with its padding worked out, ready to be written as it is.
void appendTerminfo(std::string& bytes, const char* text);
// Writes everything, through interrupted and partial writes; gives up once the terminal is gone.
void writeAll(const char* bytes, std::size_t length);
