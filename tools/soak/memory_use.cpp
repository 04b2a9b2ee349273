/*
 * Scans the kernel's status text line by line for the two sizes, leaving -1 for whatever it cannot
 * find.
 */
#include "tools/soak/memory_use.h"

#include <cstdio>
#include <cstring>

namespace spiel::soak {

MemoryUse memoryUse() {
  MemoryUse use;
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return use;
  char line[256];
  while (std::fgets(line, sizeof line, status)) {
    long long kb = 0;
    if (std::sscanf(line, "VmRSS: %lld kB", &kb) == 1) use.residentKb = kb;
    if (std::sscanf(line, "VmHWM: %lld kB", &kb) == 1) use.peakKb = kb;
  }
  std::fclose(status);
  return use;
}

bool resetPeak() {
  // Writing 5 to clear_refs resets the peak resident size (Linux 4.0 and later).
  std::FILE* refs = std::fopen("/proc/self/clear_refs", "w");
  if (!refs) return false;
  const bool written = std::fputs("5", refs) >= 0;
  // fclose comes first so that the file is closed even after a failed fputs; the buffered write
  // may fail only here.
  return std::fclose(refs) == 0 && written;
}

}  // namespace spiel::soak
