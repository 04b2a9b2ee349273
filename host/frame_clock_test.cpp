#include "host/frame_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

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

// The terminal converts its picture on every other tick and lets the pages
// in between go by: a run keeps its length, and the game never runs more
// than a tick ahead.
TEST(FrameClock, PagesThatGoByUndrawnKeepTheRunsLength) {
  FrameClock clock;
  int64_t now = kStart;
  clock.shown(now);
  for (int n = 1; n <= 80; ++n) {
    now += 100'000;  // the game writes the next page in 0.1 ms
    if (n % 2 == 1) {
      ASSERT_TRUE(clock.mayPass(now)) << "page " << n;
      clock.passed();
      ASSERT_FALSE(clock.mayPass(now)) << "page " << n + 1 << " would run two ticks ahead";
      continue;
    }
    now = clock.nextShowTime(now);
    ASSERT_EQ(now, tick(n)) << "page " << n << ": got " << now - kStart << " ns after the first";
    clock.shown(now);
  }
  EXPECT_EQ(clock.nextShowTime(now), tick(81));
}

TEST(FrameClock, APageGoesByOnlyOnceTheLastPagesTickHasCome) {
  FrameClock clock;
  EXPECT_FALSE(clock.mayPass(kStart)) << "nothing has shown yet";
  clock.shown(kStart);
  clock.passed();  // page 1, counted on tick 1
  EXPECT_FALSE(clock.mayPass(tick(1) - 1));
  EXPECT_TRUE(clock.mayPass(tick(1)));
  // Late, pages go by until the schedule is caught up.
  EXPECT_EQ(clock.nextShowTime(tick(5)), tick(5));
  clock.passed();
  EXPECT_TRUE(clock.mayPass(tick(5)));
}

// A page that stands for n ticks more ends on its n-th tick whatever n is,
// and the next page shows on the tick after it.
TEST(FrameClock, AStillPageStandsExactlyItsTicks) {
  for (const int ticks : {1, 2, 17, 29, 250, 1000}) {
    FrameClock clock;
    clock.shown(kStart);
    const int64_t end = clock.standEnd(ticks, kStart + 100'000);
    EXPECT_EQ(end, tick(ticks)) << ticks << " ticks: got " << end - kStart << " ns";
    clock.stood(ticks, end);
    EXPECT_EQ(clock.nextShowTime(end + 100'000), tick(ticks + 1)) << ticks << " ticks: the next page";
  }
}

// The end of a stretch that the host woke for late keeps the stretch's
// ticks: the page after it is due on its own tick, and one shown in the tick
// after that still counts on it.
TEST(FrameClock, AStretchWokenLateStillEndsOnItsTick) {
  FrameClock clock;
  clock.shown(kStart);
  const int64_t end = clock.standEnd(250, kStart);
  EXPECT_EQ(end, tick(250));
  clock.stood(250, end);
  EXPECT_EQ(clock.nextShowTime(end + 100'000), tick(251)) << "the page after the stretch";
  const int64_t late = tick(252) + 5'000'000;  // the sleep ended in tick 252
  EXPECT_EQ(clock.nextShowTime(late), late);
  clock.shown(late);
  EXPECT_EQ(clock.nextShowTime(late + 1'000'000), late + 1'000'000) << "tick 252 has come: at once";
  clock.shown(late + 1'000'000);
  EXPECT_EQ(clock.nextShowTime(late + 2'000'000), tick(253));
}

TEST(FrameClock, AfterARestartTheNextPageShowsAtOnceAndSetsTheTicks) {
  FrameClock clock;
  clock.shown(kStart);
  clock.shown(tick(1));
  clock.restart();
  const int64_t typed = tick(1) + 3'000'000;  // a key within the tick
  EXPECT_EQ(clock.nextShowTime(typed), typed) << "the echo waits for no tick";
  clock.shown(typed);
  EXPECT_EQ(clock.nextShowTime(typed + 1), typed + (1'000'000'000 + 59) / 60);
}

TEST(FrameClock, AStretchBeforeAnyPageCountsFromItsStart) {
  FrameClock clock;
  const int64_t end = clock.standEnd(30, kStart);
  EXPECT_EQ(end, kStart + 500'000'000);
  clock.stood(30, end);
  EXPECT_EQ(clock.nextShowTime(end), end + 16'666'667) << "the next page a tick after the stretch";
}

// A machine that was suspended (or a clock that jumps either way): the page
// after the jump shows at once, and the pace goes on from it, with no run of
// pages shown at once to catch up and no wait for ticks passed once.
TEST(FrameClock, AfterTheClockJumpsThePaceGoesOnFromTheNextPage) {
  struct Case {
    const char* name;
    int64_t jump;
  } cases[] = {{"ten seconds ahead", 10'000'000'000}, {"a second back", -1'000'000'000}};
  for (const Case& c : cases) {
    FrameClock clock;
    clock.shown(kStart);
    clock.shown(tick(1));
    const int64_t after = tick(1) + c.jump;
    const int64_t at = clock.nextShowTime(after);
    EXPECT_EQ(at, after) << c.name << ": the page after the jump waits for nothing";
    clock.shown(at);
    const int64_t next = clock.nextShowTime(at + 1'000'000);
    EXPECT_GT(next, at + 1'000'000) << c.name << ": the next page waits for its tick";
    EXPECT_LE(next - at, 16'666'667 + 1) << c.name << ": within one tick";
  }
}

}  // namespace
}  // namespace spiel
