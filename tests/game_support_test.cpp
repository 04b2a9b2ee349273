#include "tests/game_support.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace spiel {
namespace {

// A test whose script is wrong must fail in every build, not play an empty game.
TEST(GameSupport, ScriptsAndKeysThatDoNotParseFailTheTest) {
  EXPECT_NONFATAL_FAILURE(playScript("clock 25:00:00.00\nkeys 40\\r\n"), "line 1: clock needs a time of day");
  EXPECT_NONFATAL_FAILURE(keysOf("4\\q"), "the test keys '4\\q' do not parse: unknown escape");
}

}  // namespace
}  // namespace spiel
