// SPDX-License-Identifier: GPL-3.0-or-later
// Which folder may include which: the layers of the design as one table, held over a tree.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Whether a file (its path from the top of the tree, say "src/console/console.cpp") may
// include a header as its #include line names it, quoted or in angle brackets.
bool mayInclude(std::string_view file, std::string_view header, bool angled);

struct IncludeBreak {
    std::string file;  // from the top of the tree
    int line = 0;
    std::string header;
};

// Every #include line under src, tests, bench and fuzz that goes against the table, and every
// source file in a folder the table does not name.
std::vector<IncludeBreak> includeBreaks(const std::filesystem::path& root);
