// SPDX-License-Identifier: GPL-3.0-or-later
// Prints, as JSON, the screens the model shows each time it waits for a key, so that the
// page's script can be tested in Node on the game's real screens.
//   model_waits game SECONDS   a whole two-player game played by the bot, the clock started
//                              SECONDS later than the tests' own
//   model_waits keys STEP...   the keys as the bridge takes them ("Enter", "text:Ann", "2")
//   model_waits probe SECONDS STEP... -- KEY...   after the steps, the clock started SECONDS
//                              later, which of the keys the game takes:
//                              {"kind": K, "ended": B, "taken": [...]}: the kind of wait the
//                              steps reach, whether they ended the program instead, and the
//                              keys that change the screen or the cursor, or end the program
// Output: {"squareWidth": N, "steps": [...], "waits": [[25 rows], ...], "words": [[...], ...],
// "kinds": [...], "bells": N, "ended": B}: the width inside a square of the board's ring, the
// keys, the screens (the last the one no key answered), what the narrator said at each, the
// kind of wait the game named at each, the bells rung, and whether the program left rather
// than waiting for another key.
#include <algorithm>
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

// Which of the keys after "--" the game takes at the wait the steps before them reach.
int probe(const std::vector<std::string>& arguments) {
    auto split = std::find(arguments.begin(), arguments.end(), "--");
    int later = std::stoi(arguments.at(1));
    std::vector<web::Step> steps(arguments.begin() + 2, split);
    std::vector<std::string> keys(split == arguments.end() ? split : split + 1, arguments.end());
    web::ModelRun before = web::runModel(steps, later, true);
    std::vector<std::string> taken;
    for (const std::string& key : keys) {
        std::vector<web::Step> more = steps;
        more.push_back(key);
        web::ModelRun after = web::runModel(more, later, true);
        if (after.ended || !(after.view == before.view)) {
            taken.push_back(key);
        }
    }
    std::string kind = before.ended || before.kinds.empty() ? "" : before.kinds.back();
    std::string json = "{\"kind\":" + quoted(kind) +
                       ",\"ended\":" + (before.ended ? "true" : "false") +
                       ",\"taken\":" + list(taken, quoted) + "}\n";
    std::fputs(json.c_str(), stdout);
    return 0;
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
    } else if (arguments[0] == "probe") {
        return probe(arguments);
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
        ",\"kinds\":" + list(run.kinds, quoted) + ",\"bells\":" + std::to_string(run.bells) +
        ",\"ended\":" + (run.ended ? "true" : "false") + "}\n";
    std::fputs(json.c_str(), stdout);
    return 0;
}
