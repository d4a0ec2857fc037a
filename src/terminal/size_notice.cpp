// SPDX-License-Identifier: GPL-3.0-or-later
// The notice shown instead of the game while the terminal is smaller than the screen.
#include "terminal/size_notice.h"

#include <algorithm>

#include "console/screen.h"

namespace {

// A line of the notice and its rank: in a terminal of few rows the lowest ranks stay, so the
// way out shows at every size.
struct NoticeText {
    std::string text;
    int rank;
};

}  // namespace

bool terminalFitsScreen(int rows, int columns) {
    return rows >= screenRows && columns >= screenColumns;
}

bool leavesFromNotice(const KeyPress& key) {
    return key.size() == 1 && (key[0] == keycode::escape || key[0] == keycode::ctrlC);
}

std::vector<NoticeLine> sizeNotice(int rows, int columns) {
    const NoticeText texts[] = {
        {"Pocketchanger needs a terminal of " + std::to_string(screenColumns) + "x" +
             std::to_string(screenRows) + ".",
         1},
        {"This one is " + std::to_string(columns) + "x" + std::to_string(rows) + ".", 2},
        {"Please make it larger.", 3},
        {"Press Esc or Ctrl-C to leave.", 0},
    };
    int count = std::min(static_cast<int>(std::size(texts)), std::max(rows, 0));
    std::vector<NoticeLine> lines;
    int row = (rows - count) / 2 + 1;
    for (const NoticeText& line : texts) {
        if (line.rank >= count) {
            continue;
        }
        std::string text = line.text.substr(0, std::max(columns, 0));
        int column = (columns - static_cast<int>(text.size())) / 2 + 1;
        lines.push_back({row++, column, text});
    }
    return lines;
}
