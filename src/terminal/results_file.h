// SPDX-License-Identifier: GPL-3.0-or-later
// The file the lesson's CSV goes to on leaving: written whole or not at all, signals included.
#pragma once

#include <string>
#include <string_view>

// Why the file cannot be written, or "" when it can. Asked before the game starts, so that no
// lesson is played for a file that would be lost.
std::string resultsFileProblem(const std::string& path);

// From now on the results go to `path`, from the handlers of the signals that end the game too.
void aimResultsAt(const std::string& path);
bool resultsAimed();

// The CSV those handlers write. Kept ready as the lesson goes on, since a handler may neither
// allocate nor format.
void keepResultsForSignals(std::string_view csv);

// Writes the CSV to a temporary file beside the aimed file, then renames it into place, so the
// file is never found half written. False, with errno telling why, when it failed.
bool writeResultsFile(std::string_view csv);

// For the handlers of the signals that end the game: writes what was kept, if anything was.
// Only open, write, fsync, close, rename and unlink, which are safe in a handler.
void writeKeptResults();
