// SPDX-License-Identifier: GPL-3.0-or-later
// The narrator: what a listener needs to hear of each settled update.
#include "console/narrator.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "console/cp437.h"

namespace {

// Blanks that part two pieces of a line outside the boxes.
constexpr int pieceGap = 3;

using Glyphs = std::u32string;
// A row's code page 437 codes.
using Codes = std::basic_string_view<unsigned char>;

// Box lines part the screen into boxes; blocks and shades only fill a space.
enum class Kind : std::uint8_t { said, fill, boxLine };

constexpr Kind kindOfGlyph(char32_t glyph) {
    if (glyph >= 0x2500 && glyph <= 0x257f) {
        return Kind::boxLine;
    }
    if (glyph == U' ' || glyph == 0xa0 || (glyph >= 0x2580 && glyph <= 0x259f)) {
        return Kind::fill;
    }
    return Kind::said;
}

// By code: the narrator runs at every wait, so each glyph is looked up once.
const std::array<Kind, 256>& kinds() {
    static const std::array<Kind, 256> table = [] {
        std::array<Kind, 256> out{};
        for (int code = 0; code < 256; ++code) {
            out[static_cast<std::size_t>(code)] =
                kindOfGlyph(cp437ToUnicode(static_cast<unsigned char>(code)));
        }
        return out;
    }();
    return table;
}

Kind kindOf(unsigned char code) {
    return kinds()[code];
}

bool isBoxLine(unsigned char code) {
    return kindOf(code) == Kind::boxLine;
}

bool isFill(unsigned char code) {
    return kindOf(code) == Kind::fill;
}

bool isSaid(unsigned char code) {
    return kindOf(code) == Kind::said;
}

using CodeRow = std::array<unsigned char, screenColumns>;
using CodeRows = std::array<CodeRow, screenRows>;

CodeRows codeRowsOf(const Screen& screen) {
    CodeRows rows{};
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] =
                screen.at(row, column).character;
        }
    }
    return rows;
}

// Glyphs as they are said: blanks as one, none at the ends, and an amount's dollar sign next
// to its digits, as "$  5.00" reads as "$5.00".
Glyphs spoken(Codes codes) {
    Glyphs out;
    bool blank = false;
    for (unsigned char code : codes) {
        if (!isSaid(code)) {
            blank = !out.empty();
            continue;
        }
        char32_t glyph = cp437ToUnicode(code);
        bool joinsAmount = glyph >= U'0' && glyph <= U'9' && !out.empty() && out.back() == U'$';
        if (blank && !joinsAmount) {
            out += U' ';
        }
        blank = false;
        out += glyph;
    }
    return out;
}

// A run of a row between box lines (0-based columns); walled when a box line stands on both
// sides, as inside a box.
struct Run {
    int from;
    int to;
    bool walled;
};

void runsOf(const CodeRow& cells, std::vector<Run>& runs) {
    runs.clear();
    int from = -1;
    const int width = screenColumns;
    for (int c = 0; c <= width; ++c) {
        bool wall = c == width || isBoxLine(cells[static_cast<std::size_t>(c)]);
        if (!wall && from < 0) {
            from = c;
        }
        if (wall && from >= 0) {
            runs.push_back({from, c - 1, from > 0 && c < width});
            from = -1;
        }
    }
}

struct Box {
    bool walled;
    int from;
    int to;
    int firstRow;  // 0-based: a box's rows follow one another
    int lastRow;
    int height() const { return lastRow - firstRow + 1; }
};

// Runs inside a box on rows one under another, with the same columns, are one box, read
// together; outside the boxes each run stands alone. In reading order, by their first rows.
std::vector<Box> boxesOf(const CodeRows& grid) {
    std::vector<Box> boxes;
    std::vector<std::size_t> open;  // the boxes that reach the row above
    std::vector<std::size_t> reaching;
    std::vector<Run> runs;
    for (int row = 0; row < screenRows; ++row) {
        reaching.clear();
        runsOf(grid[static_cast<std::size_t>(row)], runs);
        for (const Run& run : runs) {
            auto found = std::find_if(open.begin(), open.end(), [&](std::size_t index) {
                return run.walled && boxes[index].from == run.from && boxes[index].to == run.to;
            });
            std::size_t index = boxes.size();
            if (found != open.end()) {
                index = *found;
            } else {
                boxes.push_back({run.walled, run.from, run.to, row, row});
            }
            boxes[index].lastRow = row;
            if (run.walled) {
                reaching.push_back(index);
            }
        }
        std::swap(open, reaching);
    }
    return boxes;
}

// The pieces of a run parted by pieceGap blanks or more, [from, to] each, where `to` reaches
// the next piece, so that text taken off a piece's end is still seen as its change.
std::vector<std::pair<int, int>> piecesOf(const CodeRow& cells, int from, int to) {
    std::vector<int> starts;
    int blanks = pieceGap;
    for (int c = from; c <= to; ++c) {
        if (isFill(cells[static_cast<std::size_t>(c)])) {
            ++blanks;
        } else {
            if (blanks >= pieceGap) {
                starts.push_back(c);
            }
            blanks = 0;
        }
    }
    std::vector<std::pair<int, int>> pieces;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        pieces.emplace_back(starts[i], i + 1 < starts.size() ? starts[i + 1] - 1 : to);
    }
    return pieces;
}

struct ChangedPart {
    Glyphs text;
    std::optional<LineEdit> edit;
};

// What a changed line says: only the word typed or taken back when the line only grew or
// shrank at its end, as a field does while a player types; else all of it.
ChangedPart changedPart(const Glyphs& before, const Glyphs& now) {
    if (now == before) {
        return {};
    }
    if (!before.empty() && now.starts_with(before)) {
        std::size_t space = now.rfind(U' ', before.size());
        return {now.substr(space == Glyphs::npos ? 0 : space + 1),
                LineEdit{0, utf8Text(now.substr(before.size()))}};
    }
    if (before.starts_with(now)) {
        LineEdit edit{before.size() - now.size(), ""};
        if (!now.empty() && before[now.size()] != U' ') {
            std::size_t space = now.rfind(U' ');
            return {now.substr(space == Glyphs::npos ? 0 : space + 1), edit};
        }
        return {now, edit};
    }
    return {now, std::nullopt};
}

// A part, and when what it shows was written.
struct Heard {
    SpokenPart part;
    std::uint64_t written = 0;
};

constexpr std::uint64_t never = std::numeric_limits<std::uint64_t>::max();

class Narrator {
  public:
    Narrator(const Screen& spoken, const Screen& now, const WriteOrder& order)
        : before_(codeRowsOf(spoken)), shown_(codeRowsOf(now)), order_(order) {}

    // Every part in reading order: boxes and pieces by their first rows, a box's lines in turn.
    std::vector<Heard> parts(const NarrationRules& rules) const {
        std::vector<Heard> heard;
        for (const Box& box : boxesOf(shown_)) {
            bool square =
                box.walled && box.height() == 1 && box.to - box.from + 1 == rules.silentBoxWidth;
            if (square) {
                continue;
            }
            if (box.walled) {
                sayBox(box, heard);
                continue;
            }
            int row = box.firstRow;
            if (!changed(row, box.from, box.to)) {
                continue;
            }
            for (auto [from, to] : piecesOf(line(shown_, row), box.from, box.to)) {
                if (changed(row, from, to)) {
                    say(heard, row, from, to, false, firstWritten(row, from, to, true));
                }
            }
        }
        return heard;
    }

  private:
    static const CodeRow& line(const CodeRows& rows, int row) {
        return rows[static_cast<std::size_t>(row)];
    }

    static Codes codes(const CodeRows& rows, int row, int from, int to) {
        return Codes(line(rows, row).data() + from, static_cast<std::size_t>(to - from + 1));
    }

    bool changedCell(int row, int column) const {
        auto c = static_cast<std::size_t>(column);
        return line(shown_, row)[c] != line(before_, row)[c] ||
               order_.covered[static_cast<std::size_t>(row * screenColumns + column)];
    }

    bool changed(int row, int from, int to) const {
        for (int c = from; c <= to; ++c) {
            if (changedCell(row, c)) {
                return true;
            }
        }
        return false;
    }

    // When the changed text the line shows now was first written; with `orWiped`, where it
    // only lost text, when that was.
    std::uint64_t firstWritten(int row, int from, int to, bool orWiped) const {
        std::uint64_t shown = never;
        std::uint64_t wiped = never;
        for (int c = from; c <= to; ++c) {
            if (!changedCell(row, c)) {
                continue;
            }
            std::uint64_t at = order_.cells[static_cast<std::size_t>(row * screenColumns + c)];
            std::uint64_t& earliest =
                isSaid(line(shown_, row)[static_cast<std::size_t>(c)]) ? shown : wiped;
            earliest = std::min(earliest, at);
        }
        return shown != never || !orWiped ? shown : wiped;
    }

    void say(std::vector<Heard>& heard, int row, int from, int to, bool whole,
             std::uint64_t written) const {
        Glyphs now = spoken(codes(shown_, row, from, to));
        Glyphs before = spoken(codes(before_, row, from, to));
        // Drawn again as it was, after something else covered it: heard again, whole.
        ChangedPart part =
            whole || before == now ? ChangedPart{now, std::nullopt} : changedPart(before, now);
        if (!part.text.empty() || part.edit) {
            heard.push_back({{row + 1, from + 1, utf8Text(part.text), part.edit}, written});
        }
    }

    // A box says all it holds from its first changed line on: a new message is heard whole, a
    // field typed into on its last lines only as it changes. Where the change only wiped
    // lines, the same message was shown again, shorter: all of it is said. A line left as it
    // was is heard after the line above it.
    void sayBox(const Box& box, std::vector<Heard>& heard) const {
        int first = box.firstRow;
        while (first <= box.lastRow && !changed(first, box.from, box.to)) {
            ++first;
        }
        if (first > box.lastRow) {
            return;
        }
        std::vector<Heard> lines;
        std::uint64_t written = firstWritten(first, box.from, box.to, true);
        for (int row = first; row <= box.lastRow; ++row) {
            if (row != first) {
                std::uint64_t own = firstWritten(row, box.from, box.to, false);
                written = own != never ? own : written;
            }
            say(lines, row, box.from, box.to, row != first, written);
        }
        bool saysSomething = std::any_of(lines.begin(), lines.end(),
                                         [](const Heard& line) { return !line.part.text.empty(); });
        if (!saysSomething) {
            lines.clear();
            for (int row = box.firstRow; row <= box.lastRow; ++row) {
                say(lines, row, box.from, box.to, true, written);
            }
        }
        heard.insert(heard.end(), lines.begin(), lines.end());
    }

    CodeRows before_;
    CodeRows shown_;
    const WriteOrder& order_;
};

// In the order the parts were written, parts written together as they are read. An insertion
// sort: a screen holds a few dozen parts, and std::stable_sort costs the page 3 KB of code.
void writtenOrder(std::vector<Heard>& heard) {
    for (std::size_t i = 1; i < heard.size(); ++i) {
        std::size_t j = i;
        while (j > 0 && heard[j - 1].written > heard[j].written) {
            std::swap(heard[j - 1], heard[j]);
            --j;
        }
    }
}

// Whether every cell was drawn since the screen was last spoken: a new page, read as a page.
bool drawnAfresh(const WriteOrder& order) {
    return std::all_of(order.cells.begin(), order.cells.end(),
                       [&](std::uint64_t at) { return at > order.spokenAt; });
}

}  // namespace

Narration narrate(const Screen& spoken, const Screen& now, const WriteOrder& order,
                  const NarrationRules& rules) {
    bool sameText =
        std::equal(spoken.cells.begin(), spoken.cells.end(), now.cells.begin(),
                   [](const Cell& a, const Cell& b) { return a.character == b.character; });
    if (sameText) {
        return {};
    }
    std::vector<Heard> heard = Narrator(spoken, now, order).parts(rules);
    if (!drawnAfresh(order)) {
        writtenOrder(heard);
    }
    Narration narration;
    for (Heard& each : heard) {
        narration.parts.push_back(std::move(each.part));
    }
    return narration;
}

std::vector<std::string> wordsOf(const Narration& narration) {
    std::vector<std::string> words;
    for (const SpokenPart& part : narration.parts) {
        if (!part.text.empty()) {
            words.push_back(part.text);
        }
    }
    return words;
}

void noteWrite(WriteOrder& order, std::size_t cell, bool otherGlyph) {
    order.cells[cell] = ++order.writes;
    order.covered[cell] = order.covered[cell] || otherGlyph;
}

void noteScroll(WriteOrder& order, int first, int last) {
    auto start = static_cast<std::size_t>((first - 1) * screenColumns);
    auto end = static_cast<std::size_t>(last * screenColumns);
    std::copy(order.cells.begin() + static_cast<long>(start + screenColumns),
              order.cells.begin() + static_cast<long>(end),
              order.cells.begin() + static_cast<long>(start));
    std::fill(order.cells.begin() + static_cast<long>(end - screenColumns),
              order.cells.begin() + static_cast<long>(end), ++order.writes);
    // Every line moved: each is another line now.
    std::fill(order.covered.begin() + static_cast<long>(start),
              order.covered.begin() + static_cast<long>(end), true);
}

// A page drawn afresh is read as a page: what it shows as it was is not news.
void noteClear(WriteOrder& order) {
    order.cells.fill(++order.writes);
}

void noteSpoken(WriteOrder& order) {
    order.spokenAt = order.writes;
    order.covered.fill(false);
}
