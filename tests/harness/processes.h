// SPDX-License-Identifier: GPL-3.0-or-later
// What starting a program takes: its environment with changes, and the lists exec reads.
#pragma once

#include <string>
#include <vector>

namespace harness {

// The settings of the environment with `changes` applied: NAME=value sets, a lone NAME removes.
std::vector<std::string> environmentWith(const std::vector<std::string>& changes);

// The texts as exec takes them, ended by a null; valid while the texts live.
std::vector<char*> pointersTo(std::vector<std::string>& texts);

}  // namespace harness
