/*
 * Checks on hand-picked times when RateLimit allows the next run.
 */
#include "host/terminal/output/rate_limit.h"

#include <gtest/gtest.h>

namespace spiel::term {
namespace {

constexpr int64_t kMs = 1'000'000;

TEST(RateLimit, AtMostSoManyASecond) {
  RateLimit thirty(30);
  EXPECT_TRUE(thirty.due(0));
  thirty.used(0);
  EXPECT_FALSE(thirty.due(16 * kMs)) << "not at the next frame";
  // The interval is 1'000'000'000 / 30 = 33'333'333 ns, just over 33 ms.
  EXPECT_FALSE(thirty.due(33 * kMs));
  EXPECT_TRUE(thirty.due(34 * kMs)) << "the frame after";
}

}  // namespace
}  // namespace spiel::term
