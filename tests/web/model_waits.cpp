// SPDX-License-Identifier: GPL-3.0-or-later
// Prints, as JSON, the screens the model shows each time it waits for a key, so that the
// page's script can be tested in Node on the game's real screens.
//   model_waits game SECONDS   a whole two-player game played by the bot, the clock started
//                              SECONDS later than the tests' own
//   model_waits keys STEP...   the keys as the bridge takes them ("Enter", "text:Ann", "2")
// Output: {"squareWidth": N, "steps": [...], "waits": [[25 rows], ...], "words": [[...], ...]}:
// the width inside a square of the board's ring, the keys, the screens, the last the one no
// key answered, and what the narrator said at each.
#include <cstdio>
#include <string>
#include <vector>

#include "screen_parts/layout.h"
#include "web/model_run.h"

namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

template <typename Items, typename Each>
std::string list(const Items& items, Each each) {
    std::string out = "[";
    for (const auto& item : items) {
        out += (out.size() > 1 ? "," : "") + each(item);
    }
    return out + "]";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty()) {
        std::fprintf(stderr, "usage: model_waits game SECONDS | keys STEP...\n");
        return 2;
    }
    std::vector<web::Step> steps;
    int later = 0;
    if (arguments[0] == "game" && arguments.size() == 2) {
        later = std::stoi(arguments[1]);
        steps = web::wholeGameSteps(later);
        if (steps.empty()) {
            std::fprintf(stderr, "the bot did not reach the win\n");
            return 1;
        }
    } else if (arguments[0] == "keys") {
        steps.assign(arguments.begin() + 1, arguments.end());
    } else {
        std::fprintf(stderr, "unknown command %s\n", arguments[0].c_str());
        return 2;
    }
    web::ModelRun run = web::runModel(steps, later, true);
    std::string json =
        "{\"squareWidth\":" + std::to_string(layout::frame::cellWidth) +
        ",\"steps\":" + list(steps, quoted) +
        ",\"waits\":" + list(run.waits, [](const auto& rows) { return list(rows, quoted); }) +
        ",\"words\":" +
        list(run.narrations, [](const Narration& said) { return list(wordsOf(said), quoted); }) +
        "}\n";
    std::fputs(json.c_str(), stdout);
    return 0;
}
