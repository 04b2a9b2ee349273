#include "host/frame_clock.h"

#include <gtest/gtest.h>

namespace spiel {
namespace {

constexpr int64_t kStart = 5'000'000'000;  // any steady clock reading
// Tick n after the first page, rounded up to the nanosecond.
constexpr int64_t tick(int64_t n) { return kStart + (n * 1'000'000'000 + 59) / 60; }

TEST(FrameClock, FirstPageShowsAtOnce) {
  FrameClock clock;
  EXPECT_EQ(clock.nextShowTime(kStart), kStart);
}

TEST(FrameClock, PagesWrittenQuicklyShowOneATickApart) {
  FrameClock clock;
  int64_t now = kStart;
  clock.shown(now);
  for (int64_t n = 1; n <= 120; ++n) {
    now += 1'000'000;  // the game needs 1 ms to write the next page
    const int64_t at = clock.nextShowTime(now);
    ASSERT_EQ(at, tick(n)) << "page " << n << ": got " << at - kStart << " ns after the first, expected "
                           << tick(n) - kStart;
    clock.shown(at);
    now = at;
  }
  EXPECT_EQ(now - kStart, 2'000'000'000) << "120 pages take two seconds";
}

TEST(FrameClock, LatePageShowsAtOnceAndTheNextOnTheFollowingTick) {
  FrameClock clock;
  clock.shown(kStart);
  const int64_t late = tick(3) + 4'000'000;  // work outlasted two ticks
  EXPECT_EQ(clock.nextShowTime(late), late) << "no wait when the tick has passed";
  clock.shown(late);
  EXPECT_EQ(clock.nextShowTime(late + 1), tick(4)) << "back on the grid of ticks";
}

TEST(FrameClock, ShowingSlightlyAfterATickStillCountsAsThatTick) {
  FrameClock clock;
  clock.shown(kStart);
  clock.shown(tick(1) + 80'000);  // the sleep overshot by 80 us
  EXPECT_EQ(clock.nextShowTime(tick(1) + 100'000), tick(2));
}

TEST(FrameClock, AfterAWaitForAKeyTheEchoShowsAtOnce) {
  FrameClock clock;
  clock.shown(kStart);
  const int64_t typed = kStart + 7'345'678'901;
  EXPECT_EQ(clock.nextShowTime(typed), typed);
}

TEST(FrameClock, SixtyPagesFillOneSecond) {
  FrameClock clock;
  int64_t t = kStart;
  clock.shown(t);
  for (int i = 0; i < 60; ++i) {
    t = clock.nextShowTime(t);
    clock.shown(t);
  }
  EXPECT_EQ(t, tick(60));
}

}  // namespace
}  // namespace spiel
