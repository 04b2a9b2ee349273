#include "host/frame_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>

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
  clock.shown(now, PageChange::Changed);
  for (int64_t n = 1; n <= 120; ++n) {
    now += 1'000'000;  // the game needs 1 ms to write the next page
    const int64_t at = clock.nextShowTime(now);
    ASSERT_EQ(at, tick(n)) << "page " << n << ": got " << at - kStart << " ns after the first, expected "
                           << tick(n) - kStart;
    clock.shown(at, PageChange::Changed);
    now = at;
  }
  EXPECT_EQ(now - kStart, 2'000'000'000) << "120 pages take two seconds";
}

TEST(FrameClock, LatePageShowsAtOnceAndTheNextOnTheFollowingTick) {
  FrameClock clock;
  clock.shown(kStart, PageChange::Changed);
  const int64_t late = tick(3) + 4'000'000;  // work outlasted two ticks
  EXPECT_EQ(clock.nextShowTime(late), late) << "no wait when the tick has passed";
  clock.shown(late, PageChange::Changed);
  EXPECT_EQ(clock.nextShowTime(late + 1), tick(4)) << "back on the grid of ticks";
}

TEST(FrameClock, ShowingSlightlyAfterATickStillCountsAsThatTick) {
  FrameClock clock;
  clock.shown(kStart, PageChange::Changed);
  clock.shown(tick(1) + 80'000, PageChange::Changed);  // the sleep overshot by 80 us
  EXPECT_EQ(clock.nextShowTime(tick(1) + 100'000), tick(2));
}

TEST(FrameClock, APageShownInTheTickAfterItsOwnKeepsTheSchedule) {
  FrameClock clock;
  clock.shown(kStart, PageChange::Changed);
  const int64_t late = tick(1) + 18'000'000;  // due on tick 1, shown in tick 2
  clock.shown(late, PageChange::Changed);
  EXPECT_EQ(clock.nextShowTime(late + 1'000'000), late + 1'000'000) << "the next page is due on tick 2";
  clock.shown(late + 1'000'000, PageChange::Changed);
  EXPECT_EQ(clock.nextShowTime(late + 2'000'000), tick(3));
}

// A host whose drawing or wake-up now and then takes longer than a frame's
// remainder: the run of pages keeps its length.
TEST(FrameClock, PagesShownLateNowAndThenStillFillOneSecond) {
  constexpr int64_t kMilli = 1'000'000;
  FrameClock clock;
  int64_t now = kStart;
  clock.shown(now, PageChange::Changed);
  int64_t last = 0;
  for (int64_t n = 1; n <= 60; ++n) {
    last = clock.nextShowTime(now);
    const int64_t shownAt = last + (n % 3 == 1 ? 20 * kMilli : kMilli);  // every third one into the next tick
    clock.shown(shownAt, PageChange::Changed);
    now = shownAt + kMilli;  // the game writes the next page
  }
  EXPECT_EQ(last, tick(60)) << "got " << last - kStart << " ns after the first, expected " << tick(60) - kStart;
}

TEST(FrameClock, AfterAWaitForAKeyTheEchoShowsAtOnce) {
  FrameClock clock;
  clock.shown(kStart, PageChange::Changed);
  const int64_t typed = kStart + 7'345'678'901;
  EXPECT_EQ(clock.nextShowTime(typed), typed);
}

TEST(FrameClock, SixtyPagesFillOneSecond) {
  FrameClock clock;
  int64_t t = kStart;
  clock.shown(t, PageChange::Changed);
  for (int i = 0; i < 60; ++i) {
    t = clock.nextShowTime(t);
    clock.shown(t, PageChange::Changed);
  }
  EXPECT_EQ(t, tick(60));
}

// A host as the interactive ones are: it sleeps until the clock's wake-up or
// until `keyAt`, whichever comes first, then no earlier than the page's own
// tick, and shows the page. Counts the wake-ups.
struct SleepingHost {
  FrameClock clock;
  int64_t now = kStart;
  int wakeUps = 0;
  int64_t keyAt = INT64_MAX;
  int64_t timerLate = 0;  // how late the sleep's timer fires

  int64_t present(PageChange change) {
    const std::optional<int64_t> late = clock.lateWakeTime(now, change);
    const int64_t wake = late ? std::min(*late, std::max(now, keyAt)) : now;
    if (wake > now) {
      now = wake == keyAt ? wake : wake + timerLate;
      ++wakeUps;
    }
    const int64_t due = clock.nextShowTime(now);
    if (due > now) {
      now = due;
      ++wakeUps;
    }
    clock.shown(now, change);
    const int64_t at = now;
    now += 100'000;  // the game writes the next page in 0.1 ms
    return at;
  }
};

// The terminal converts its picture on every other tick and lets the pages
// in between go by: a spin keeps its length with half the wake-ups, and the
// game never runs more than a tick ahead.
TEST(FrameClock, PagesThatGoByUndrawnKeepTheRunsLength) {
  SleepingHost host;
  host.present(PageChange::Changed);
  for (int n = 1; n <= 80; ++n) {
    if (n % 2 == 1) {
      ASSERT_TRUE(host.clock.mayPass(host.now)) << "page " << n;
      host.clock.passed();
      ASSERT_FALSE(host.clock.mayPass(host.now)) << "page " << n + 1 << " would run two ticks ahead";
      host.now += 100'000;
      continue;
    }
    const int64_t at = host.present(PageChange::Changed);
    ASSERT_EQ(at, tick(n)) << "page " << n << ": got " << at - kStart << " ns after the first";
  }
  EXPECT_EQ(host.wakeUps, 40);
  EXPECT_EQ(host.present(PageChange::Changed), tick(81));
}

TEST(FrameClock, APageGoesByOnlyOnceTheLastPagesTickHasCome) {
  FrameClock clock;
  EXPECT_FALSE(clock.mayPass(kStart)) << "nothing has shown yet";
  clock.shown(kStart, PageChange::Changed);
  clock.passed();  // page 1, counted on tick 1
  EXPECT_FALSE(clock.mayPass(tick(1) - 1));
  EXPECT_TRUE(clock.mayPass(tick(1)));
  // Late, pages go by until the schedule is caught up.
  EXPECT_EQ(clock.nextShowTime(tick(5)), tick(5));
  clock.passed();
  EXPECT_TRUE(clock.mayPass(tick(5)));
}

// The repayment window: a hint, printed again 250 times where it stands, then
// the question after it.
TEST(FrameClock, AStillRunKeepsItsLengthWithAWakeUpEverySeventeenthTick) {
  SleepingHost host;
  host.present(PageChange::Changed);
  for (int n = 1; n <= 250; ++n) host.present(PageChange::Still);
  const int64_t question = host.present(PageChange::Changed);
  EXPECT_EQ(question, tick(251)) << "got " << question - kStart << " ns after the hint, expected "
                                 << tick(251) - kStart;
  // Twelve still pages on their ticks, then a wake-up on ticks 29, 46, ... 250, then the question.
  EXPECT_EQ(host.wakeUps, 12 + 14 + 1);
}

// The pause after an interrupt: its message, then 29 still pages.
TEST(FrameClock, ThePauseAfterAnInterruptEndsOnItsOwnTick) {
  SleepingHost host;
  host.present(PageChange::Changed);
  int64_t last = 0;
  for (int n = 1; n <= 29; ++n) last = host.present(PageChange::Still);
  // The pages after the wake-up on tick 29 follow it at once, 0.1 ms apart.
  EXPECT_GE(last, tick(29));
  EXPECT_LT(last, tick(29) + 2'000'000) << "got " << last - kStart << " ns after the message";
  EXPECT_EQ(host.wakeUps, 12 + 1);
}

TEST(FrameClock, AShortStillRunWakesOnEveryTick) {
  SleepingHost host;
  host.present(PageChange::Changed);
  for (int n = 1; n <= 11; ++n) {
    const int64_t at = host.present(PageChange::Still);
    ASSERT_EQ(at, tick(n)) << "still page " << n;
  }
  EXPECT_EQ(host.present(PageChange::Changed), tick(12));
  EXPECT_EQ(host.wakeUps, 12);
}

TEST(FrameClock, AStillRunEndingBetweenTwoWakeUpsEndsLateButKeepsTheSchedule) {
  SleepingHost host;
  host.present(PageChange::Changed);
  for (int n = 1; n <= 20; ++n) host.present(PageChange::Still);
  // Due on tick 21, shown with the wake-up on tick 29; counted on its own
  // tick, the pages after it show at once until the schedule is caught up.
  const int64_t changed = host.present(PageChange::Changed);
  EXPECT_GE(changed, tick(29));
  EXPECT_LT(changed, tick(30));
  int64_t at = changed;
  for (int n = 22; n <= 29; ++n) at = host.present(PageChange::Changed);
  EXPECT_LT(at, tick(30)) << "page 29 catches up";
  EXPECT_EQ(host.present(PageChange::Changed), tick(30));
}

TEST(FrameClock, AKeyEndsALateWakeAtOnceAndTheRunKeepsItsLength) {
  SleepingHost host;
  host.present(PageChange::Changed);
  for (int n = 1; n <= 12; ++n) host.present(PageChange::Still);
  // The wake-up for still page 13 would come on tick 29; a key comes in tick 14.
  const int64_t key = tick(14) + 2'000'000;
  host.keyAt = key;
  EXPECT_EQ(host.present(PageChange::Still), key) << "the page the key comes with";
  host.keyAt = INT64_MAX;
  EXPECT_EQ(host.present(PageChange::Still), key + 100'000) << "tick 14 has passed: at once";
  for (int n = 15; n <= 250; ++n) host.present(PageChange::Still);
  // Wake-ups on ticks 31, 48, ... 252 now: the question, due on tick 251,
  // falls into the last of them. Counted on its own tick, the page after it
  // shows at once, the next one on tick 253.
  const int64_t question = host.present(PageChange::Changed);
  EXPECT_GE(question, tick(252));
  EXPECT_LT(question, tick(253));
  EXPECT_EQ(host.present(PageChange::Changed), question + 100'000);
  EXPECT_EQ(host.present(PageChange::Changed), tick(253));
}

// A busy browser whose timer now and then fires a few ticks late.
TEST(FrameClock, ALateWakeUpThatComesLaterStillKeepsTheRunsLength) {
  SleepingHost host;
  host.present(PageChange::Changed);
  for (int n = 1; n <= 12; ++n) host.present(PageChange::Still);
  // The wake-up planned for tick 29 comes in tick 31.
  host.timerLate = 36'000'000;
  host.present(PageChange::Still);
  host.timerLate = 0;
  for (int n = 14; n <= 250; ++n) host.present(PageChange::Still);
  // The wake-ups after it lie two ticks later: the question, due on tick
  // 251, falls into the one on tick 252. The ticks slept through stay counted.
  const int64_t question = host.present(PageChange::Changed);
  EXPECT_GE(question, tick(251));
  EXPECT_LT(question, tick(253)) << "got " << question - kStart << " ns after the hint, expected tick 251 at "
                                 << tick(251) - kStart;
}

TEST(FrameClock, AWaitForAKeyAfterAStillRunEndingBetweenWakeUpsRestartsTheTicks) {
  SleepingHost host;
  host.present(PageChange::Changed);
  for (int n = 1; n <= 20; ++n) host.present(PageChange::Still);  // sleeps until tick 29
  host.now += 5'000'000'000;  // the game waits for a key
  const int64_t echo = host.present(PageChange::Changed);
  const int64_t next = host.present(PageChange::Changed);
  EXPECT_GT(next - echo, 1'000'000) << "the page after the echo came at once: the ticks slept through were counted";
  EXPECT_LE(next - echo, 16'666'667);
}

TEST(FrameClock, AKeyNeverShowsAPageBeforeItsOwnTick) {
  SleepingHost host;
  host.present(PageChange::Changed);
  for (int n = 1; n <= 12; ++n) host.present(PageChange::Still);
  host.keyAt = tick(12) + 1'000'000;  // before still page 13's tick
  EXPECT_EQ(host.present(PageChange::Still), tick(13));
}

}  // namespace
}  // namespace spiel
