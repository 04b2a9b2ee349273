// How long the game may wait for a key before it ends by itself, so that a
// player who walks away from a shared host (an SSH arcade) does not hold a
// session there for good. Pure arithmetic on times the host reads, in
// nanoseconds; without a limit every wait may last as long as it takes.
#pragma once

#include <cstdint>
#include <optional>

namespace spiel::term {

class IdleLimit {
 public:
  explicit IdleLimit(std::optional<int64_t> limitNs = std::nullopt) : limitNs_(limitNs) {}

  // A wait for a key begins at `nowNs`; a wait already under way keeps its start.
  void waitBegins(int64_t nowNs) {
    if (limitNs_ && !startNs_) startNs_ = nowNs;
  }
  // The wait has ended (a key came, or the game goes on without one).
  void waitEnds() { startNs_.reset(); }
  // When the wait under way runs out; empty without a limit or a wait.
  std::optional<int64_t> deadline() const {
    if (!limitNs_ || !startNs_) return std::nullopt;
    return *startNs_ + *limitNs_;
  }
  bool ranOut(int64_t nowNs) const {
    const auto end = deadline();
    return end && nowNs >= *end;
  }

 private:
  std::optional<int64_t> limitNs_;
  std::optional<int64_t> startNs_;
};

}  // namespace spiel::term
