#include "app/start_limits.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace spiel {
namespace {

// Tries the descriptors themselves: the limit alone does not tell how many
// are open already (a parent may have left some).
bool descriptorsToSpare() {
  int taken[kSpareDescriptorsNeeded];
  int got = 0;
  while (got < kSpareDescriptorsNeeded) {
    const int fd = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) break;
    taken[got++] = fd;
  }
  for (int i = 0; i < got; ++i) close(taken[i]);
  return got == kSpareDescriptorsNeeded;
}

// A mapping that is never touched costs no memory, yet counts against the
// address space and data limits exactly as the game's own allocations will.
bool memoryToSpare() {
  const auto bytes = static_cast<size_t>(kSpareMemoryNeeded);
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return false;
  munmap(block, bytes);
  return true;
}

}  // namespace

const char* startLimitRefusal() {
  if (!descriptorsToSpare()) return startLimit::kTooFewDescriptors;
  if (!memoryToSpare()) return startLimit::kTooLittleMemory;
  return nullptr;
}

}  // namespace spiel
