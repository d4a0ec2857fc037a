// SPDX-License-Identifier: GPL-3.0-or-later
// A reference for output volume: a writer that reaches each changed cell by the shortest xterm
// sequence and keeps its colours from one update to the next, as no reset ever comes between.
#include "harness/best_writer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

int digits(int n) {
    return static_cast<int>(std::to_string(n).size());
}

// "ESC [ n X" and its short form without n when n is 1.
int parameterised(int n) {
    return n == 1 ? 3 : 3 + digits(n);
}

int colourParameter(int colour, int base) {  // 3x / 9x / 38;5;n and the like
    if (colour < 0) {
        return 2;  // 39 or 49
    }
    if (colour < 16) {
        return colour < 8 ? 2 : (base == 3 ? 2 : 3);  // 9x for a foreground, 10x behind
    }
    return 5 + digits(colour);
}

bool blank(const VtCell& cell) {
    return cell.glyph == U' ' || cell.glyph == U'\u00a0';
}

}  // namespace

int BestWriter::colourCost(const VtCell& cell) const {
    std::vector<int> parameters;
    bool foregroundShows = !blank(cell) || cell.reverse;
    if (!penKnown_ || (foregroundShows && cell.foreground != pen_.foreground)) {
        parameters.push_back(colourParameter(cell.foreground, 3));
    }
    if (!penKnown_ || cell.background != pen_.background) {
        parameters.push_back(colourParameter(cell.background, 4));
    }
    if (!penKnown_ || (foregroundShows && cell.blink != pen_.blink)) {
        parameters.push_back(cell.blink ? 1 : 2);  // 5 or 25
    }
    if (parameters.empty()) {
        return 0;
    }
    int cost = 3 + static_cast<int>(parameters.size()) - 1;  // ESC [ ... m and the semicolons
    for (int p : parameters) {
        cost += p;
    }
    return cost;
}

// Along the row: to the column, forward, back, or a carriage return to the first.
int alongCost(int from, int to) {
    if (from == to) {
        return 0;
    }
    int best = to == 1 ? 1 : 3 + digits(to);  // CR, or ESC [ c G
    if (to > from) {
        return std::min(best, parameterised(to - from));  // ESC [ n C
    }
    return std::min(best, from - to == 1 ? 1 : parameterised(from - to));  // BS or ESC [ n D
}

int downCost(int rows) {
    return rows <= 2 ? rows : parameterised(rows);  // line feeds, or ESC [ n B
}

int BestWriter::moveCost(int row, int column, const VtScreen& after) const {
    int best = 4 + digits(row) + digits(column);  // ESC [ r ; c H
    if (!placed_) {
        return best;
    }
    if (row == row_) {
        best = std::min(best, alongCost(column_, column));
        if (column > column_) {
            // Or write the cells in between again, when they need no colour of their own.
            int rewrite = 0;
            for (int c = column_; c < column && rewrite < best; ++c) {
                const VtCell& gap = after.at(row, c);
                rewrite += colourCost(gap) == 0 ? static_cast<int>(utf8Of(gap.glyph).size()) : best;
            }
            best = std::min(best, rewrite);
        }
    } else if (row > row_) {
        best = std::min(best, downCost(row - row_) + alongCost(column_, column));
        best = std::min(best, 1 + downCost(row - row_) + alongCost(1, column));  // CR first
    }
    return best;
}

// The bytes of erasing the blanks from the cell on, when that is shorter than writing them;
// 0 when it is not. `erased` is the last column it reaches.
int BestWriter::eraseCost(int row, int column, const VtScreen& before, const VtScreen& after,
                          int& erased) const {
    const VtCell& first = after.at(row, column);
    int end = column;
    int lastChanged = column;
    while (end < after.columns()) {
        const VtCell& next = after.at(row, end + 1);
        if (!blank(next) || next.background != first.background) {
            break;
        }
        ++end;
        if (looksDifferent(before.at(row, end), next)) {
            lastChanged = end;
        }
    }
    int count = lastChanged - column + 1;
    if (end == after.columns() && 3 < count) {
        erased = end;
        return 3;  // ESC [ K
    }
    int cost = parameterised(count) + parameterised(count);  // ESC [ n X, then step over them
    if (cost < count) {
        erased = lastChanged;
        return parameterised(count);
    }
    return 0;
}

long long BestWriter::update(const VtScreen& before, const VtScreen& after) {
    long long cost = 0;
    for (int row = 1; row <= after.rows(); ++row) {
        for (int column = 1; column <= after.columns(); ++column) {
            const VtCell& cell = after.at(row, column);
            if (!looksDifferent(before.at(row, column), cell)) {
                continue;
            }
            if (!placed_ || row != row_ || column != column_) {
                cost += moveCost(row, column, after);
            }
            placed_ = true;
            row_ = row;
            column_ = column;
            bool foregroundShows = !blank(cell) || cell.reverse;
            int erased = 0;
            if (!foregroundShows) {
                if (int erase = eraseCost(row, column, before, after, erased)) {
                    cost += colourCost(cell) + erase;
                    if (!penKnown_) {
                        pen_ = cell;
                    }
                    pen_.background = cell.background;
                    penKnown_ = true;
                    column = erased;  // the cursor stays where the erase began
                    continue;
                }
            }
            cost += colourCost(cell) + static_cast<long long>(utf8Of(cell.glyph).size());
            VtCell pen = cell;
            if (!foregroundShows && penKnown_) {
                pen.foreground = pen_.foreground;
                pen.blink = pen_.blink;
            }
            pen_ = pen;
            penKnown_ = true;
            placed_ = column < after.columns();  // a pending wrap leaves the cursor uncertain
            row_ = row;
            column_ = column + 1;
        }
    }
    return cost;
}
