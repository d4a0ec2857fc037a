// The notice shown instead of the game while the terminal is smaller than the screen.
#include "terminal/size_notice.h"

#include <algorithm>

#include "console/screen.h"

bool terminalFitsScreen(int rows, int columns) {
    return rows >= screenRows && columns >= screenColumns;
}

std::vector<NoticeLine> sizeNotice(int rows, int columns) {
    const std::vector<std::string> texts{
        "Pocketchanger needs a terminal of " + std::to_string(screenColumns) + "x" +
            std::to_string(screenRows) + ".",
        "This one is " + std::to_string(columns) + "x" + std::to_string(rows) + ".",
        "Please make it larger.",
    };
    std::vector<NoticeLine> lines;
    int count = std::min(static_cast<int>(texts.size()), std::max(rows, 0));
    int firstRow = (rows - count) / 2 + 1;
    for (int i = 0; i < count; ++i) {
        std::string text = texts[i].substr(0, std::max(columns, 0));
        int column = (columns - static_cast<int>(text.size())) / 2 + 1;
        lines.push_back({firstRow + i, column, text});
    }
    return lines;
}
