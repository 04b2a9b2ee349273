#include "app/start_limits.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace spiel {
namespace {

long addressSpaceInUse() {
  FILE* statm = std::fopen("/proc/self/statm", "r");
  long pages = 0;
  if (statm == nullptr || std::fscanf(statm, "%ld", &pages) != 1) pages = -1;
  if (statm != nullptr) std::fclose(statm);
  return pages < 0 ? -1 : pages * sysconf(_SC_PAGESIZE);
}

// A limit on descriptors that leaves `spare` beyond standard input, output and error.
bool descriptorsBeyondTheStandardOnes(int spare) {
  const auto limit = static_cast<rlim_t>(3 + spare);
  const rlimit tight{limit, limit};
  return setrlimit(RLIMIT_NOFILE, &tight) == 0;
}

// In a child, under the limit `set` puts in place: 0 when the refusal is
// `expected` (nullptr: none), 1 when another, 2 when the limit could not be set.
int refusalUnder(bool (*set)(), const char* expected) {
  const pid_t child = fork();
  if (child == 0) {
    // Only the standard three open, as in a program just started.
    for (int fd = 3; fd < 1024; ++fd) close(fd);
    if (!set()) _exit(2);
    const char* got = startLimitRefusal();
    _exit(got == expected ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

TEST(StartLimits, ALimitWithoutRoomIsNamed) {
  const struct {
    const char* name;
    bool (*set)();
    const char* expected;
  } cases[] = {
      {"no limit changed", [] { return true; }, nullptr},
      {"ulimit -n 4: one descriptor to spare", [] { return descriptorsBeyondTheStandardOnes(1); },
       startLimit::kTooFewDescriptors},
      {"exactly the descriptors a game needs",
       [] { return descriptorsBeyondTheStandardOnes(kSpareDescriptorsNeeded); }, nullptr},
      {"address space for a quarter of what a game needs",
       [] {
         const long inUse = addressSpaceInUse();
         const rlimit tight{static_cast<rlim_t>(inUse + kSpareMemoryNeeded / 4), RLIM_INFINITY};
         return inUse > 0 && setrlimit(RLIMIT_AS, &tight) == 0;
       },
       startLimit::kTooLittleMemory},
  };
  for (const auto& c : cases) {
    const int got = refusalUnder(c.set, c.expected);
    EXPECT_NE(got, 2) << c.name << ": the limit could not be set";
    EXPECT_EQ(got, 0) << c.name << ": got " << (got == 1 ? "another answer" : "a crash") << ", expected "
                      << (c.expected != nullptr ? c.expected : "room to start");
  }
}

}  // namespace
}  // namespace spiel
