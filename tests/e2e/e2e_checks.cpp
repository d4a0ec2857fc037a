// SPDX-License-Identifier: GPL-3.0-or-later
// Checks shared by the end-to-end tests.
#include "e2e/e2e_checks.h"

namespace e2e {

::testing::AssertionResult showsText(const ScreenView& screen, int row, int column,
                                     const std::string& text, int cgaColour, bool blink) {
    int length = cellCount(text);
    std::string shown = screen.text(row, column, length);
    if (shown != text) {
        return ::testing::AssertionFailure()
               << "row " << row << " column " << column << " shows \"" << shown << "\", not \""
               << text << "\"" << screen.picture();
    }
    for (int i = 0; i < length; ++i) {
        const ViewCell& cell = screen.at(row, column + i);
        // A bold, reversed or default colour reads as -1 and fails here too.
        if (cell.foreground != cgaColour || cell.background != 0 || cell.blink != blink) {
            return ::testing::AssertionFailure()
                   << "\"" << text << "\" at row " << row << " column " << column + i
                   << " is CGA colour " << cell.foreground << " on " << cell.background
                   << (cell.blink ? " blinking" : "") << ", not " << cgaColour << " on 0"
                   << (blink ? " blinking" : "");
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult showsBlanks(const ScreenView& screen, int row, int column, int length) {
    if (length <= 0) {
        return ::testing::AssertionSuccess();
    }
    std::string shown = screen.text(row, column, length);
    if (shown != std::string(length, ' ')) {
        return ::testing::AssertionFailure()
               << "row " << row << " from column " << column << " shows \"" << shown
               << "\", not blanks" << screen.picture();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult firstFailure(std::initializer_list<::testing::AssertionResult> results) {
    for (const auto& result : results) {
        if (!result) {
            return result;
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult endedCleanly(TmuxSession& session) {
    auto status = session.waitForExit();
    if (!status) {
        return ::testing::AssertionFailure() << "still running" << session.capture().picture();
    }
    if (*status != 0) {
        return ::testing::AssertionFailure() << "exit status " << *status;
    }
    std::string modes = session.modesAfterExit();
    if (!modesNormal(modes)) {
        return ::testing::AssertionFailure() << "terminal modes left changed: " << modes;
    }
    if (!session.waitForText(1, 1, "shell before the program")) {
        return ::testing::AssertionFailure()
               << "the shell's screen is not back" << session.capture().picture();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace e2e
