// A clock for a host under test: its time moves only when the host blocks,
// to the end of the block or to the next thing planned before it, which
// then happens (a key typed, say). A host run on it sleeps not at all, and
// every time it reads is exact.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

#include "host/host_time.h"

namespace spiel::testing {

class TestTime final : public HostTime {
 public:
  static constexpr int64_t kStart = 1'000'000'000'000;  // any steady clock reading
  static constexpr int64_t kSecond = 1'000'000'000;

  int64_t now() override {
    // A host that reads the time again and again without ever blocking
    // would hang the test: it spins where it should sleep.
    if (++readsSinceBlock_ > kMostReadsBetweenBlocks) {
      std::fprintf(stderr, "the host read the clock %d times without blocking: it spins\n", kMostReadsBetweenBlocks);
      std::abort();
    }
    return now_;
  }

  int64_t block(int64_t timeout) override {
    readsSinceBlock_ = 0;
    ++blocks_;
    if (beforeBlock_) beforeBlock_();
    const auto next = plan_.begin();
    if (timeout < 0 && next == plan_.end()) {
      // Nothing planned and no end: the host would block for good.
      std::fprintf(stderr, "the host blocked with no end and nothing planned to come\n");
      std::abort();
    }
    const int64_t until = timeout < 0 ? next->first : now_ + timeout;
    if (next != plan_.end() && next->first <= until) {
      now_ = std::max(now_, next->first);
      std::function<void()> event = std::move(next->second);
      plan_.erase(next);
      event();
    } else {
      now_ = until;
    }
    return 0;
  }

  // `event` happens at `at`, once the host blocks that long.
  void plan(int64_t at, std::function<void()> event) {
    while (plan_.count(at) != 0) ++at;  // keeps the order of equal times
    plan_.emplace(at, std::move(event));
  }
  // Runs before every block (a terminal's test reads the terminal's output there).
  void beforeEachBlock(std::function<void()> service) { beforeBlock_ = std::move(service); }

  // The time, without counting as a read of the host's.
  int64_t t() const { return now_; }
  int64_t blocks() const { return blocks_; }

 private:
  static constexpr int kMostReadsBetweenBlocks = 100'000;
  int64_t now_ = kStart;
  std::map<int64_t, std::function<void()>> plan_;
  std::function<void()> beforeBlock_;
  int readsSinceBlock_ = 0;
  int64_t blocks_ = 0;
};

}  // namespace spiel::testing
