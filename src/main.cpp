// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the command line, the terminal, the run of games, and the lesson's results after.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/printable_text.h"
#include "game/game_state.h"
#include "game/lesson_csv.h"
#include "game/lesson_record.h"
#include "game/lesson_results.h"
#include "program/command_line.h"
#include "program/program.h"
#include "terminal/line_writer.h"
#include "terminal/results_file.h"
#include "terminal/terminal.h"

namespace {

// As for an argument refused: nothing was played.
constexpr int unwritableStatus = 2;
// The lesson was played but its file could not be written.
constexpr int lostFileStatus = 1;

void refuseResultsFile(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "pocketchanger: cannot write the results to \"%s\": %s\n",
                 printableText(path).c_str(), why.c_str());
}

// Once the user's screen is back: the results printed, as a drill prints its score, and the
// file written when one was asked for.
// In the line mode the results keep to the terminal's width, as every line before them did.
int finishLesson(const LessonRecord& lesson, const std::string& path, bool lines, int status) {
    if (!lesson.problems.empty()) {
        std::string text =
            resultsText(lesson, localeIsUtf8() ? TextForm::Unicode : TextForm::Ascii);
        if (lines && outputColumns() > 0) {
            text = wrappedText(text, outputColumns());
        }
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
    }
    if (!path.empty() && !writeResultsFile(lessonCsv(lesson))) {
        refuseResultsFile(path, std::strerror(errno));
        return status == 0 ? lostFileStatus : status;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine command = parseCommandLine(std::vector<std::string_view>(argv + 1, argv + argc),
                                           POCKETCHANGER_VERSION);
    if (command.action != CommandAction::Play) {
        std::fputs(command.text.c_str(), command.status == 0 ? stdout : stderr);
        return command.status;
    }
    LessonRecord lesson;
    if (!command.resultsPath.empty()) {
        const std::string problem = resultsFileProblem(command.resultsPath);
        if (!problem.empty()) {
            refuseResultsFile(command.resultsPath, problem);
            return unwritableStatus;
        }
        aimResultsAt(command.resultsPath);
        keepResultsForSignals(lessonCsv(lesson));
    }
    int status = 0;
    const bool lines = command.lines || accessibleAsked(std::getenv("ACCESSIBLE"));
    try {
        TerminalPlatform terminal(lines ? Presentation::Lines : Presentation::Screen);
        Console console(terminal);
        GameState state;
        runProgram(state, lesson, console);
    } catch (const ProgramExit& exit) {
        status = exit.status;
    } catch (const TerminalUnavailable& failure) {
        std::fprintf(stderr, "%s\n", failure.message.c_str());
        return 1;
    }
    return finishLesson(lesson, command.resultsPath, lines, status);
}
