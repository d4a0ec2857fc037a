// SPDX-License-Identifier: GPL-3.0-or-later
// The player bot's driver for the real binary in a pseudo-terminal of our own.
#include "harness/pty_driver.h"

#include <map>

#include "harness/proc_stats.h"
#include "harness/screen_reading.h"

namespace harness {

namespace {

// Bytes read while the bot looks belong to the step of the last key.
void drain(PtyRecorder& recorder) {
    while (true) {
        std::string chunk = readOnce(*recorder.session, std::chrono::milliseconds(0));
        if (chunk.empty()) {
            return;
        }
        if (recorder.open) {
            recorder.open->output.add(chunk);
        }
    }
}

void pressOne(PtyRecorder& recorder, const std::string& bytes) {
    closeStep(recorder);
    PtySession& session = *recorder.session;
    recorder.before = session.screen;
    recorder.writesBefore = sampleProcess(session.pid).writeCalls;
    KeyStep step;
    step.sent = BenchClock::now();
    sendKeys(session, bytes);
    step.output = readUntilQuiet(session, settleTime, std::chrono::milliseconds(300));
    recorder.open = step;
}

}  // namespace

ScreenView viewOf(const VtScreen& screen) {
    ScreenView view;
    for (int row = 1; row <= screenRows && row <= screen.rows(); ++row) {
        for (int column = 1; column <= screenColumns && column <= screen.columns(); ++column) {
            const VtCell& cell = screen.at(row, column);
            view.at(row, column) = viewCell(utf8Of(cell.glyph), cell.foreground, cell.background,
                                            cell.bold, cell.blink, cell.reverse);
        }
    }
    view.cursor = screen.cursor;
    return view;
}

std::string keyBytes(const std::string& name) {
    // As xterm sends them with the cursor and keypad keys in application mode, as curses
    // sets them.
    static const std::map<std::string, std::string> named = {
        {"Enter", "\r"},    {"Escape", "\x1b"}, {"BSpace", "\x7f"}, {"Tab", "\t"},
        {"Space", " "},     {"Up", "\x1bOA"},   {"Down", "\x1bOB"}, {"Right", "\x1bOC"},
        {"Left", "\x1bOD"}, {"Home", "\x1bOH"}, {"End", "\x1bOF"},  {"DC", "\x1b[3~"},
        {"IC", "\x1b[2~"},  {"F1", "\x1bOP"},   {"F2", "\x1bOQ"},   {"F3", "\x1bOR"},
        {"F4", "\x1bOS"},
    };
    if (auto found = named.find(name); found != named.end()) {
        return found->second;
    }
    if (name.size() == 3 && name.compare(0, 2, "C-") == 0) {
        return std::string(1, static_cast<char>(name[2] & 0x1f));
    }
    if (name.size() == 3 && name.compare(0, 2, "M-") == 0) {
        return std::string("\x1b") + name[2];
    }
    return name;
}

void closeStep(PtyRecorder& recorder) {
    if (!recorder.open) {
        return;
    }
    drain(recorder);
    settle(*recorder.session, recorder.before, recorder.writesBefore, *recorder.open);
    if (recorder.tally != nullptr) {
        recorder.tally->add(*recorder.open);
    }
    recorder.last = *recorder.open;
    recorder.open.reset();
}

Driver ptyDriver(PtyRecorder& recorder) {
    Driver driver;
    driver.sendKeys = [&recorder](const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            pressOne(recorder, keyBytes(key));
        }
    };
    driver.sendText = [&recorder](const std::string& text) {
        // One key a character, a character being one UTF-8 sequence.
        for (std::size_t i = 0; i < text.size();) {
            std::size_t length = 1;
            while (i + length < text.size() && (text[i + length] & 0xc0) == 0x80) {
                ++length;
            }
            pressOne(recorder, text.substr(i, length));
            i += length;
        }
    };
    driver.screen = [&recorder] {
        drain(recorder);
        return viewOf(recorder.session->screen);
    };
    return driver;
}

}  // namespace harness
