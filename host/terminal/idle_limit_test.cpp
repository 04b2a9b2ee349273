#include "host/terminal/idle_limit.h"

#include <gtest/gtest.h>

namespace spiel::term {
namespace {

constexpr int64_t kMinute = 60'000'000'000;

TEST(IdleLimit, AWaitRunsOutAtItsStartPlusTheLimit) {
  IdleLimit idle(15 * kMinute);
  EXPECT_EQ(idle.deadline(), std::nullopt) << "a deadline before any wait";
  idle.waitBegins(7);
  ASSERT_TRUE(idle.deadline().has_value());
  EXPECT_EQ(*idle.deadline(), 7 + 15 * kMinute);
  EXPECT_FALSE(idle.ranOut(7 + 15 * kMinute - 1)) << "ran out one nanosecond early";
  EXPECT_TRUE(idle.ranOut(7 + 15 * kMinute));
}

// A wait that is interrupted by what is no key (a resize, a stop, a frame
// drawn again) keeps its start; only its end starts the count anew.
TEST(IdleLimit, OnlyTheEndOfAWaitStartsTheCountAgain) {
  IdleLimit idle(kMinute);
  idle.waitBegins(0);
  idle.waitBegins(kMinute / 2);
  EXPECT_EQ(idle.deadline(), kMinute) << "a second begin moved the deadline";
  idle.waitEnds();
  EXPECT_EQ(idle.deadline(), std::nullopt) << "a deadline after the wait ended";
  EXPECT_FALSE(idle.ranOut(10 * kMinute)) << "ran out with no wait under way";
  idle.waitBegins(5 * kMinute);
  EXPECT_EQ(idle.deadline(), 6 * kMinute);
}

TEST(IdleLimit, WithoutALimitNoWaitRunsOut) {
  IdleLimit idle;
  idle.waitBegins(0);
  EXPECT_EQ(idle.deadline(), std::nullopt);
  EXPECT_FALSE(idle.ranOut(1'000 * kMinute));
}

}  // namespace
}  // namespace spiel::term
