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

TEST(FrameClock, APageShownInTheTickAfterItsOwnKeepsTheSchedule) {
  FrameClock clock;
  clock.shown(kStart);
  const int64_t late = tick(1) + 18'000'000;  // due on tick 1, shown in tick 2
  clock.shown(late);
  EXPECT_EQ(clock.nextShowTime(late + 1'000'000), late + 1'000'000) << "the next page is due on tick 2";
  clock.shown(late + 1'000'000);
  EXPECT_EQ(clock.nextShowTime(late + 2'000'000), tick(3));
}

// A host whose drawing or wake-up now and then takes longer than a frame's
// remainder: the run of pages keeps its length.
TEST(FrameClock, PagesShownLateNowAndThenStillFillOneSecond) {
  constexpr int64_t kMilli = 1'000'000;
  FrameClock clock;
  int64_t now = kStart;
  clock.shown(now);
  int64_t last = 0;
  for (int64_t n = 1; n <= 60; ++n) {
    last = clock.nextShowTime(now);
    const int64_t shownAt = last + (n % 3 == 1 ? 20 * kMilli : kMilli);  // every third one into the next tick
    clock.shown(shownAt);
    now = shownAt + kMilli;  // the game writes the next page
  }
  EXPECT_EQ(last, tick(60)) << "got " << last - kStart << " ns after the first, expected " << tick(60) - kStart;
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
