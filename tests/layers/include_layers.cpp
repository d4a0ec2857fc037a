// SPDX-License-Identifier: GPL-3.0-or-later
// Which folder may include which: the layers of the design as one table, held over a tree.
#include "layers/include_layers.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>

namespace {

// A file's own folder is always allowed; an include without a folder is a sibling's.
struct Layer {
    std::string_view where;  // a folder, or one file, from the top of the tree
    std::vector<std::string_view> mayUse;
    bool anythingBut = false;  // mayUse then names the folders it must not include
};

// From the bottom up, as the design draws them; the longest `where` that holds a file rules
// it. A folder of src not named here includes nothing until the table names it.
const std::array<Layer, 16> layers{{
    {"src/game", {}},
    {"src/console", {}},
    {"src/screen_parts", {"console", "game"}},
    {"src/setup", {"console", "game", "screen_parts"}},
    {"src/board", {"console", "game", "screen_parts"}},
    {"src/turn", {"console", "game", "screen_parts", "board"}},
    {"src/program", {"console", "game", "setup", "board", "turn"}},
    {"src/main.cpp", {"console", "game", "program", "terminal"}},
    // The manual's rules, written at build time from the program's words.
    {"src/manual", {"program"}},
    {"src/terminal", {"console"}},
    {"src/web", {"console"}},
    // The page's main, as main.cpp is the terminal's.
    {"src/web/web_main.cpp", {"console", "game", "program"}},
    // The page's tables at build time: what the page reads of the screens' layout, the board's
    // squares by name, and the rules in words.
    {"src/web/page_tables.cpp", {"console", "game", "screen_parts", "board", "program"}},
    {"tests", {"bench"}, true},
    {"fuzz", {"bench"}, true},
    {"bench", {}, true},
}};

// System headers only one folder of src may include: the terminal's and the browser's.
struct OwnedHeader {
    std::string_view prefix;
    std::string_view owner;
};
constexpr std::array<OwnedHeader, 4> ownedHeaders{{
    {"curses.h", "src/terminal"},
    {"ncurses", "src/terminal"},
    {"term.h", "src/terminal"},
    {"emscripten", "src/web"},
}};

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Whether `path` is `where` or lies under it.
bool holds(std::string_view where, std::string_view path) {
    return path == where || (startsWith(path, where) && path[where.size()] == '/');
}

std::optional<Layer> layerOf(std::string_view file) {
    std::optional<Layer> found;
    for (const Layer& layer : layers) {
        if (holds(layer.where, file) && (!found || layer.where.size() > found->where.size())) {
            found = layer;
        }
    }
    return found;
}

// The folder of src, tests or bench a file stands in, as an include names it: "console" for
// src/console/console.cpp.
std::string_view ownFolder(std::string_view file) {
    std::size_t first = file.find('/');
    std::size_t second = file.find('/', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) {
        return {};
    }
    return file.substr(first + 1, second - first - 1);
}

struct IncludeLine {
    std::string header;
    bool angled = false;
};

// The header an #include line names; nothing for any other line.
std::optional<IncludeLine> includeOf(std::string_view line) {
    auto skipBlanks = [&]() {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            line.remove_prefix(1);
        }
    };
    skipBlanks();
    if (!startsWith(line, "#")) {
        return std::nullopt;
    }
    line.remove_prefix(1);
    skipBlanks();
    if (!startsWith(line, "include")) {
        return std::nullopt;
    }
    line.remove_prefix(7);
    skipBlanks();
    if (line.empty() || (line.front() != '<' && line.front() != '"')) {
        return std::nullopt;
    }
    bool angled = line.front() == '<';
    std::size_t close = line.find(angled ? '>' : '"', 1);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return IncludeLine{std::string(line.substr(1, close - 1)), angled};
}

bool isSource(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    return extension == ".cpp" || extension == ".h" || extension == ".c";
}

}  // namespace

bool mayInclude(std::string_view file, std::string_view header, bool angled) {
    if (angled) {
        for (const OwnedHeader& owned : ownedHeaders) {
            if (startsWith(header, owned.prefix) && holds("src", file)) {
                return holds(owned.owner, file);
            }
        }
        return true;
    }
    std::optional<Layer> layer = layerOf(file);
    if (!layer) {
        return false;
    }
    std::size_t slash = header.find('/');
    if (slash == std::string_view::npos) {
        return true;
    }
    std::string_view folder = header.substr(0, slash);
    if (folder == ownFolder(file) && !layer->anythingBut) {
        return true;
    }
    bool named =
        std::find(layer->mayUse.begin(), layer->mayUse.end(), folder) != layer->mayUse.end();
    return layer->anythingBut ? !named : named;
}

std::vector<IncludeBreak> includeBreaks(const std::filesystem::path& root) {
    std::vector<IncludeBreak> breaks;
    for (const char* top : {"src", "tests", "bench", "fuzz"}) {
        if (!std::filesystem::exists(root / top)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file() || !isSource(entry.path())) {
                continue;
            }
            std::string file = std::filesystem::relative(entry.path(), root).generic_string();
            if (!layerOf(file)) {
                breaks.push_back({file, 0, "(a folder the table does not name)"});
                continue;
            }
            std::ifstream in(entry.path());
            std::string text;
            for (int number = 1; std::getline(in, text); ++number) {
                std::optional<IncludeLine> include = includeOf(text);
                if (include && !mayInclude(file, include->header, include->angled)) {
                    breaks.push_back({file, number, include->header});
                }
            }
        }
    }
    std::sort(breaks.begin(), breaks.end(),
              [](const IncludeBreak& a, const IncludeBreak& b) { return a.file < b.file; });
    return breaks;
}
