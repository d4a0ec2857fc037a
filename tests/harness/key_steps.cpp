// SPDX-License-Identifier: GPL-3.0-or-later
// Keys sent to the real game in its pty, and the screen update each one caused.
#include "harness/key_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "harness/proc_stats.h"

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
    step.cursorShown = before.cursor.visible != session.screen.cursor.visible;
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
