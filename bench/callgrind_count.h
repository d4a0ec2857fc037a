// SPDX-License-Identifier: GPL-3.0-or-later
// Counting a program's instructions under valgrind's callgrind, where it is installed.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Where `valgrind` is on PATH; nothing when it is not installed.
std::optional<std::string> valgrindPath();

// The command that runs `program` under callgrind, counting only inside the functions whose
// names match `collect` (callgrind's --toggle-collect pattern), into `outFile`.
std::vector<std::string> underCallgrind(const std::string& valgrind, const std::string& program,
                                        const std::string& collect, const std::string& outFile);

// The instructions counted in a callgrind output file; nothing if it holds no total.
std::optional<long long> countedInstructions(const std::string& outFile);
