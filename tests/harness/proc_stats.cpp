// SPDX-License-Identifier: GPL-3.0-or-later
// What the kernel counts for a running process: CPU time, wake-ups, writes, memory.
#include "harness/proc_stats.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string procPath(pid_t pid, const char* file) {
    return "/proc/" + std::to_string(pid) + "/" + file;
}

// The number after "name:" on a line of a /proc status-like file.
long long field(const std::string& path, const std::string& name) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, name.size(), name) == 0 && line.size() > name.size() &&
            line[name.size()] == ':') {
            return std::stoll(line.substr(name.size() + 1));
        }
    }
    return 0;
}

}  // namespace

ProcessSample sampleProcess(pid_t pid) {
    ProcessSample sample;
    std::ifstream schedstat(procPath(pid, "schedstat"));
    schedstat >> sample.cpuNanoseconds;
    std::string status = procPath(pid, "status");
    sample.contextSwitches =
        field(status, "voluntary_ctxt_switches") + field(status, "nonvoluntary_ctxt_switches");
    sample.peakResidentKiB = field(status, "VmHWM");
    std::string io = procPath(pid, "io");
    sample.writeCalls = field(io, "syscw");
    sample.bytesWritten = field(io, "wchar");
    return sample;
}
