// SPDX-License-Identifier: GPL-3.0-or-later
// Counting a program's instructions under valgrind's callgrind, where it is installed.
#include "bench/callgrind_count.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

std::optional<std::string> valgrindPath() {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        std::string path = dir + "/valgrind";
        if (!dir.empty() && access(path.c_str(), X_OK) == 0) {
            return path;
        }
    }
    return std::nullopt;
}

std::vector<std::string> underCallgrind(const std::string& valgrind, const std::string& program,
                                        const std::string& collect, const std::string& outFile) {
    return {valgrind,
            "--tool=callgrind",
            "--quiet",
            "--toggle-collect=" + collect,
            "--callgrind-out-file=" + outFile,
            program};
}

// The file ends with "totals:" (and older ones with "summary:"), the first event being the
// instructions read.
std::optional<long long> countedInstructions(const std::string& outFile) {
    std::ifstream in(outFile);
    std::optional<long long> total;
    for (std::string line; std::getline(in, line);) {
        for (const char* label : {"totals:", "summary:"}) {
            if (line.rfind(label, 0) == 0) {
                total = std::atoll(line.c_str() + std::string(label).size());
            }
        }
    }
    return total;
}
