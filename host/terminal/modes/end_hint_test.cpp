#include "host/terminal/modes/end_hint.h"

#include <gtest/gtest.h>

namespace spiel::term {
namespace {

TEST(EndHint, BelowTheGameOrInTheTitleWhichComesBack) {
  EXPECT_EQ(endHintOnRow(26), "\x1b[0m\x1b[26;1HSpielautomat - Spielende: eine Taste beendet");
  EXPECT_EQ(endHintInTitle(), "\x1b[22;0t\x1b]2;Spielautomat - Spielende: eine Taste beendet\x1b\\");
  EXPECT_EQ(restoredTitle(), "\x1b[23;0t");
}

}  // namespace
}  // namespace spiel::term
