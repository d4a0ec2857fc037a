#include "web/model_run.h"

#include <ctime>
#include <map>

#include "console/console.h"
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

ModelRun runModel(const std::vector<Step>& steps, int laterSeconds) {
    ScriptedPlatform platform;
    platform.clock.secondsSinceMidnight += laterSeconds;
    for (const Step& step : steps) {
        queue(platform, step);
    }
    runWholeProgram(platform);
    return ModelRun{harnessView(platform.lastScreen, platform.lastCursor), platform.bells};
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
