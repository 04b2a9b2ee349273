// The terminal converts its picture at most so many times a second. Pure
// arithmetic on times the host reads, in nanoseconds.
#pragma once

#include <climits>
#include <cstdint>
#include <optional>

namespace spiel::term {

inline constexpr int64_t kNanosPerSecond = 1'000'000'000;

// Lets an expensive step run at most `perSecond` times a second.
class RateLimit {
 public:
  explicit RateLimit(int64_t perSecond) : interval_(kNanosPerSecond / perSecond) {}
  bool due(int64_t now) const { return !last_ || now - *last_ >= interval_; }
  void used(int64_t now) { last_ = now; }
  // When due() turns true; any time when it is already.
  int64_t dueAt() const { return last_ ? *last_ + interval_ : INT64_MIN; }

 private:
  int64_t interval_;
  std::optional<int64_t> last_;
};

}  // namespace spiel::term
