/*
 * Tests the pacing with made-up times instead of a real clock: single presents from a table, a
 * chain of sixty where each result feeds the next call, and the ration at both sides of its
 * interval.
 */
#include "host/terminal/frame_clock.h"

#include <gtest/gtest.h>

namespace spiel::term {
namespace {

constexpr int64_t kMs = 1'000'000;

TEST(FrameClock, EachPresentTakesTheNextTick) {
  struct Row {
    const char* name;
    int64_t previous;  // when the last present was shown; -1: none yet
    int64_t now;
    int64_t expected;
  };
  // A sixtieth of a second is 16,666,666.67 ns, and startOf rounds up. Rounded down, 16,666,666
  // would still belong to tick 0, and the chain of presents below would stay there.
  const int64_t tick1 = 16'666'667, tick2 = 33'333'334;
  const Row rows[] = {
      {"first present at once", -1, 5 * kMs, 5 * kMs},
      {"right after a present on a tick", 0, 1 * kMs, tick1},
      {"after a present inside a tick", 10 * kMs, 12 * kMs, tick1},
      {"late present inside the next tick", 10 * kMs, 20 * kMs, 20 * kMs},
      {"the game was slower than a frame", 0, 100 * kMs, 100 * kMs},
      {"present at the start of tick 1", tick1, tick1 + 1, tick2},
  };
  for (const Row& r : rows) {
    FrameClock clock(60);
    if (r.previous >= 0) clock.presented(r.previous);
    EXPECT_EQ(clock.nextPresent(r.now), r.expected) << r.name;
  }
}

TEST(FrameClock, SixtyPresentsFillOneSecond) {
  FrameClock clock(60);
  int64_t t = 0;
  clock.presented(t);
  for (int i = 0; i < 60; ++i) {
    t = clock.nextPresent(t);
    clock.presented(t);
  }
  EXPECT_EQ(clock.tickOf(t), 60);
  EXPECT_GE(t, 1'000'000'000);
  EXPECT_LT(t, 1'000'000'000 + kMs);
}

TEST(Ration, AtMostSoManyASecond) {
  Ration thirty(30);
  EXPECT_TRUE(thirty.due(0));
  thirty.used(0);
  // The interval is 1,000,000,000 / 30 = 33,333,333 ns, so 33 ms falls just short and 34 ms is
  // enough.
  EXPECT_FALSE(thirty.due(16 * kMs)) << "not at the next frame";
  EXPECT_FALSE(thirty.due(33 * kMs));
  EXPECT_TRUE(thirty.due(34 * kMs)) << "the frame after";
}

}  // namespace
}  // namespace spiel::term
