// SPDX-License-Identifier: GPL-3.0-or-later
// What the kernel counts for a running process: CPU time, wake-ups, writes, memory.
#pragma once

#include <sys/types.h>

struct ProcessSample {
    long long cpuNanoseconds = 0;   // time on a CPU, from schedstat
    long long contextSwitches = 0;  // voluntary and involuntary: each one is a wake-up
    long long writeCalls = 0;       // write(2) and its kind
    long long bytesWritten = 0;
    long long peakResidentKiB = 0;  // VmHWM
};

// Reads /proc/PID; fields it cannot read stay 0.
ProcessSample sampleProcess(pid_t pid);
