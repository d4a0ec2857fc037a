// SPDX-License-Identifier: GPL-3.0-or-later
// The page's program: runs the game, and after each way out waits for the player to start anew.
#include <emscripten/emmalloc.h>
#include <emscripten/emscripten.h>

#include <exception>

#include "console/console.h"
#include "game/game_state.h"
#include "game/lesson_csv.h"
#include "game/lesson_record.h"
#include "game/lesson_results.h"
#include "program/program.h"
#include "web/web_platform.h"

EM_JS(void, pc_ended, (double heapInUse), { Module.pocketPage.ended(heapInUse); });
EM_ASYNC_JS(void, pc_wait_restart, (), { await Module.pocketPage.restartRequested(); });
EM_JS(void, pc_fault, (const char* message), { Module.pocketPage.fault(UTF8ToString(message)); });

int main() {
    // Every game of the sitting, over every run until the page closes.
    LessonRecord lesson;
    for (;;) {
        try {
            WebPlatform page;
            Console console(page);
            GameState state;
            // The page has the results as they stand from the start of each run.
            console.shareResults(lessonCsv(lesson), resultsTable(lesson));
            runProgram(state, lesson, console);
        } catch (const ProgramExit&) {
            // Esc or Ctrl-C: the screen is already cleared, as in the terminal.
        } catch (const std::exception& failure) {
            pc_fault(failure.what());
            return 1;
        } catch (...) {
            pc_fault("an unexpected error");
            return 1;
        }
        // What the run left allocated, for the tests: the frames a ProgramExit passes run no
        // destructors here, so what they owned stays behind.
        pc_ended(
            static_cast<double>(emmalloc_dynamic_heap_size() - emmalloc_free_dynamic_memory()));
        pc_wait_restart();
    }
}
