// SPDX-License-Identifier: GPL-3.0-or-later
// Writes, at build time, the manual page with the game's rules and keys in it.
// Usage: write_manual SOURCE PAGE
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "manual/manual_rules.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: write_manual SOURCE PAGE\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "write_manual: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string source{std::istreambuf_iterator<char>(in), {}};
    const auto page = manualWithRules(source, rulesAsRoff(gameRules()));
    if (!page) {
        std::fprintf(stderr, "write_manual: %s has no line for the rules\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2]);
    out << *page;
    out.close();
    if (!out) {
        std::fprintf(stderr, "write_manual: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
