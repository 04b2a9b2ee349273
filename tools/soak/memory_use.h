// The process's resident memory, from /proc/self/status (Linux).
#pragma once

#include <cstdint>

namespace spiel::soak {

struct MemoryUse {
  int64_t residentKb = -1;  // VmRSS: now
  int64_t peakKb = -1;      // VmHWM: the most since the start or the last reset
};

MemoryUse memoryUse();

// Starts the peak over from the present size; false where the kernel cannot.
bool resetPeak();

}  // namespace spiel::soak
