// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/model_run.h"

#include <ctime>
#include <map>
#include <optional>

#include "console/console.h"
#include "console/key_wait.h"
#include "harness/game_bot.h"
#include "support/harness_view.h"
#include "support/screen_text.h"
#include "support/scripted_platform.h"

namespace web {

namespace {

const std::map<std::string, KeyPress> namedKeys = {
    {"Enter", KeyPress(1, keycode::enter)},
    {"BSpace", KeyPress(1, keycode::backspace)},
    {"Escape", KeyPress(1, keycode::escape)},
    {"Tab", KeyPress(1, keycode::tab)},
    {"C-c", KeyPress(1, keycode::ctrlC)},
    {"Left", extendedKey(scan::left)},
    {"Right", extendedKey(scan::right)},
    {"Home", extendedKey(scan::home)},
    {"End", extendedKey(scan::end)},
    {"IC", extendedKey(scan::insert)},
    {"DC", extendedKey(scan::del)},
    {"C-Left", extendedKey(scan::ctrlLeft)},
    {"C-Right", extendedKey(scan::ctrlRight)},
    {"C-End", extendedKey(scan::ctrlEnd)},
    {"M-a", extendedKey(30)},
    {"F1", extendedKey(scan::f1)},
};

void queue(ScriptedPlatform& platform, const Step& step) {
    if (step.rfind("text:", 0) == 0) {
        platform.type(fromUtf8(step.substr(5)));
    } else if (step.size() == 1) {
        platform.type(step);
    } else {
        platform.press(namedKeys.at(step));
    }
}

// The scripted platform, keeping the rows on show whenever the game asks for a key.
class WaitRecorder : public Platform {
  public:
    WaitRecorder(ScriptedPlatform& inner, std::vector<std::vector<std::string>>& waits)
        : inner_(inner), waits_(waits) {}
    void present(const Screen& screen, const CursorView& cursor) override {
        inner_.present(screen, cursor);
    }
    KeyPress readKey() override {
        std::vector<std::string> rows;
        for (int row = 1; row <= screenRows; ++row) {
            rows.push_back(toUtf8(rowText(inner_.lastScreen, row)));
        }
        waits_.push_back(std::move(rows));
        return inner_.readKey();
    }
    bool narrates() const override { return inner_.narrates(); }
    void narrate(const Narration& narration) override { inner_.narrate(narration); }
    void bell() override { inner_.bell(); }
    LocalTime now() override { return inner_.now(); }
    void expectKey(KeyWait kind, std::size_t longestText) override {
        inner_.expectKey(kind, longestText);
    }

  private:
    ScriptedPlatform& inner_;
    std::vector<std::vector<std::string>>& waits_;
};

}  // namespace

double scriptedClockStart(int laterSeconds) {
    ScriptedPlatform platform;
    std::tm local{};
    local.tm_year = platform.clock.year - 1900;
    local.tm_mon = platform.clock.month - 1;
    local.tm_mday = platform.clock.day;
    local.tm_sec = static_cast<int>(platform.clock.secondsSinceMidnight) + laterSeconds;
    local.tm_isdst = -1;
    return static_cast<double>(std::mktime(&local)) * 1000.0;
}

ModelRun runModel(const std::vector<Step>& steps, int laterSeconds, bool keepWaits) {
    ScriptedPlatform platform;
    platform.clock.secondsSinceMidnight += laterSeconds;
    for (const Step& step : steps) {
        queue(platform, step);
    }
    ModelRun run;
    platform.listening = keepWaits;
    WaitRecorder recorder(platform, run.waits);
    run.ended = runWholeProgram(keepWaits ? static_cast<Platform&>(recorder) : platform);
    for (KeyWait kind : platform.waitsRead) {
        run.kinds.emplace_back(nameOf(kind));
    }
    if (!run.ended) {
        run.kinds.emplace_back(nameOf(platform.expected));  // the wait no key answered
    }
    run.view = harnessView(platform.lastScreen, platform.lastCursor);
    run.bells = platform.bells;
    if (keepWaits) {
        run.narrations.resize(run.waits.size());
        for (const ScriptedPlatform::Narrated& said : platform.narrations) {
            auto wait = static_cast<std::size_t>(said.keysRead);
            if (wait < run.narrations.size()) {
                std::vector<SpokenPart>& parts = run.narrations[wait].parts;
                parts.insert(parts.end(), said.narration.parts.begin(), said.narration.parts.end());
            }
        }
    }
    return run;
}

std::vector<Step> wholeGameSteps(int laterSeconds) {
    std::vector<Step> sent;
    // Every look at the screen runs the model on the keys so far.
    harness::Driver driver{[&](const std::vector<std::string>& keys) {
                               sent.insert(sent.end(), keys.begin(), keys.end());
                           },
                           [&](const std::string& text) { sent.push_back("text:" + text); },
                           [&] { return runModel(sent, laterSeconds).view; }};
    harness::GameSetup setup{2, "20", true, true, true, {"Ann", "Bob"}};
    if (!harness::beginGame(driver, setup)) {
        return {};
    }
    harness::GameBot bot(driver, setup);
    while (bot.turnsPlayed() < 400) {
        std::optional<harness::TurnRecord> turn = bot.roll();
        if (!turn) {
            return {};
        }
        std::optional<harness::ScreenView> end = bot.finishTurn(*turn);
        if (!end) {
            return {};
        }
        if (harness::showsWinScreen(*end)) {
            return sent;
        }
    }
    return {};
}

std::string differences(const harness::ScreenView& page, const harness::ScreenView& model) {
    std::string out;
    int shown = 0;
    for (int row = 1; row <= harness::screenRows; ++row) {
        for (int column = 1; column <= harness::screenColumns; ++column) {
            const harness::ViewCell& a = page.at(row, column);
            const harness::ViewCell& b = model.at(row, column);
            if (a != b && shown++ < 10) {
                out += "(" + std::to_string(row) + "," + std::to_string(column) + ") page '" +
                       a.text + "' " + std::to_string(a.foreground) + "/" +
                       std::to_string(a.background) + (a.blink ? " blink" : "") + ", model '" +
                       b.text + "' " + std::to_string(b.foreground) + "/" +
                       std::to_string(b.background) + (b.blink ? " blink" : "") + "\n";
            }
        }
    }
    if (page.cursor != model.cursor) {
        out += "cursor: page " + std::to_string(page.cursor.row) + "," +
               std::to_string(page.cursor.column) + (page.cursor.visible ? " shown" : " hidden") +
               ", model " + std::to_string(model.cursor.row) + "," +
               std::to_string(model.cursor.column) + (model.cursor.visible ? " shown" : " hidden");
    }
    return out.empty() ? "" : out + "\npage:\n" + page.picture();
}

}  // namespace web
