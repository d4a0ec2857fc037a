// SPDX-License-Identifier: GPL-3.0-or-later
// Every frame a scripted game presents, from the real game code on a fixed clock.
#include "harness/recorded_game.h"

#include <string>

#include "console/console.h"
#include "game/game_state.h"
#include "program/program.h"

namespace {

// One player to 20 dollars with every problem kind; then a key cycle that rolls, answers
// (rightly or not), plays the lottery and moves on from the win screen.
const std::string setupKeys = "120\ryyyBench\r";
const std::string turnKeys = "\r123\r";

struct RecordingPlatform : Platform {
    struct Full {};
    std::vector<Screen> frames;
    std::size_t frameLimit = 0;
    std::size_t keysRead = 0;
    double clock = 12 * 3600.0;

    void present(const Screen& screen, const CursorView&) override { frames.push_back(screen); }
    KeyPress readKey() override {
        // Past the win, the cycle has no answer to the setup questions: stop there too.
        if (frames.size() >= frameLimit || keysRead > 50 * frameLimit) {
            throw Full{};
        }
        std::size_t n = keysRead++;
        char key = n < setupKeys.size() ? setupKeys[n]
                                        : turnKeys[(n - setupKeys.size()) % turnKeys.size()];
        return KeyPress(1, key);
    }
    void bell() override {}
    LocalTime now() override {
        clock += 0.37;  // hundredths that differ from reading to reading
        return LocalTime{2026, 12, 22, clock};
    }
};

}  // namespace

std::vector<Screen> recordGame(int frameLimit) {
    RecordingPlatform platform;
    platform.frameLimit = static_cast<std::size_t>(frameLimit);
    Console console(platform);
    GameState state;
    LessonRecord lesson;
    try {
        runProgram(state, lesson, console);
    } catch (const RecordingPlatform::Full&) {
    } catch (const ProgramExit&) {
    }
    return platform.frames;
}
