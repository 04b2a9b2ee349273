// The presenter on a platform that is nothing but a test's clock: the
// pacing itself, before any host's machine comes into it.
#include "host/paced_presenter.h"

#include <gtest/gtest.h>

#include "tests/pacing/pacing_scenarios.h"
#include "tests/pacing/presenter_host.h"

namespace spiel {
namespace {

using testing::TestTime;

// Its waits take no real time: they move the test's clock and look again. Drawing succeeds and the
// player never leaves, so a false from the presenter can only mean that a wait for a key ran into
// its idle limit.
class ClockOnlyPlatform final : public PacedPlatform {
 public:
  explicit ClockOnlyPlatform(TestTime& time) : time_(time) {}
  HostTime& time() override { return time_; }
  bool wait(const Display&, WaitFor what, std::optional<int64_t> deadline, KeyQueue& keys) override {
    const size_t before = keys.size();
    for (;;) {
      // Keys are collected before the deadline is looked at, so one already typed when time runs
      // out still reaches the queue.
      keys.insert(keys.end(), typed.begin(), typed.end());
      typed.clear();
      // Keys typed during a tick or a still stretch are queued too, but the wait goes on to its
      // deadline.
      if (what == WaitFor::Key && keys.size() > before) return true;
      const int64_t now = time_.now();
      if (deadline && now >= *deadline) return true;
      time_.block(deadline ? *deadline - now : -1);
    }
  }
  bool draw(const Display&) override { return true; }

  KeyQueue typed;

 private:
  TestTime& time_;
};

TEST(PacedPresenter, KeepsEveryPacingScenario) {
  for (const testing::PacingScenario& scenario : testing::pacingScenarios()) {
    // A new clock, platform and host each time, so no scenario inherits time or keys.
    TestTime time;
    ClockOnlyPlatform platform(time);
    testing::PresenterHost host(platform);
    const testing::TypeKeys type = [&platform](std::string_view keys) {
      for (const char c : keys) platform.typed.push_back(Key::ordinary(static_cast<uint8_t>(c)));
    };
    EXPECT_EQ(scenario.play(host, time, type), "") << scenario.name;
  }
}

TEST(PacedPresenter, AWaitWithAnIdleLimitEndsWithoutAKey) {
  TestTime time;
  ClockOnlyPlatform platform(time);
  PacedPresenter pacing(platform);
  const Display display;
  KeyQueue keys;
  const int64_t start = time.t();
  EXPECT_FALSE(pacing.waitForKeys(display, keys, 90 * TestTime::kSecond));
  EXPECT_TRUE(pacing.idled());
  EXPECT_EQ(time.t() - start, 90 * TestTime::kSecond);
  // A key before the limit ends the wait as any other.
  PacedPresenter again(platform);
  // The key comes after 1 s of the 90. A new presenter is needed because idled() stays true once
  // set.
  time.plan(time.t() + TestTime::kSecond, [&platform] { platform.typed.push_back(Key::ordinary('a')); });
  EXPECT_TRUE(again.waitForKeys(display, keys, 90 * TestTime::kSecond));
  EXPECT_FALSE(again.idled());
}

}  // namespace
}  // namespace spiel
