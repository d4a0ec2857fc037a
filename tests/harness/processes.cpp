// SPDX-License-Identifier: GPL-3.0-or-later
// What starting a program takes: its environment with changes, and the lists exec reads.
#include "harness/processes.h"

extern char** environ;

namespace harness {

std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
    std::vector<std::string> result;
    auto nameOf = [](const std::string& setting) { return setting.substr(0, setting.find('=')); };
    auto changed = [&](const std::string& name) {
        for (const auto& change : changes) {
            if (nameOf(change) == name) {
                return true;
            }
        }
        return false;
    };
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!changed(nameOf(*entry))) {
            result.emplace_back(*entry);
        }
    }
    for (const auto& change : changes) {
        if (change.find('=') != std::string::npos) {
            result.push_back(change);
        }
    }
    return result;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace harness
