// The steady time a host paces its pages by and blocks in. Hosts read the
// time and bound every blocking wait through it, so that a test can run a
// host on a clock of its own, which only moves when the host would sleep.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace spiel {

class HostTime {
 public:
  virtual ~HostTime() = default;
  // Nanoseconds of a steady clock.
  virtual int64_t now() = 0;
  // A wait is about to block for at most `timeout` ns (-1: until something
  // happens). Returns how long it may really block: the machine's clock gives
  // the timeout back; a test's clock moves its own time on instead (to the end
  // of the timeout, or to whatever it has planned sooner, such as a key it
  // types then) and returns 0, so the wait only looks.
  virtual int64_t block(int64_t timeout) = 0;
};

// Milliseconds for a wait of `nanos` ns that takes whole milliseconds,
// rounded up so that it never ends early; -1 (no end) stays -1.
inline int blockingMilliseconds(int64_t nanos) {
  if (nanos < 0) return -1;
  return static_cast<int>(std::min<int64_t>((nanos + 999'999) / 1'000'000, INT32_MAX));
}

// The machine's steady clock.
class SteadyTime final : public HostTime {
 public:
  int64_t now() override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  int64_t block(int64_t timeout) override { return timeout; }
};

}  // namespace spiel
