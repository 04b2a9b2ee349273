// The terminal's pacing: 60 frames a second, every page-writing operation of
// the game taking one of them, and the picture converted at most 30 times a
// second. Pure arithmetic on times the host reads; times are nanoseconds from
// any fixed origin (the host's start), so they stay small.
#pragma once

#include <cstdint>
#include <optional>

namespace spiel::term {

inline constexpr int64_t kNanosPerSecond = 1'000'000'000;

class FrameClock {
 public:
  explicit FrameClock(int64_t ticksPerSecond) : rate_(ticksPerSecond) {}

  // When the next present may be shown: at the first tick after the previous
  // present's tick, or at once when that tick has already passed.
  int64_t nextPresent(int64_t now) const;
  // A present was shown at `at`.
  void presented(int64_t at) { lastTick_ = tickOf(at); }

  int64_t tickOf(int64_t t) const { return t * rate_ / kNanosPerSecond; }
  // The first instant of tick k.
  int64_t startOf(int64_t k) const { return (k * kNanosPerSecond + rate_ - 1) / rate_; }

 private:
  int64_t rate_;
  std::optional<int64_t> lastTick_;
};

// Lets an expensive step run at most `perSecond` times a second.
class Ration {
 public:
  explicit Ration(int64_t perSecond) : interval_(kNanosPerSecond / perSecond) {}
  bool due(int64_t now) const { return !last_ || now - *last_ >= interval_; }
  void used(int64_t now) { last_ = now; }

 private:
  int64_t interval_;
  std::optional<int64_t> last_;
};

}  // namespace spiel::term
