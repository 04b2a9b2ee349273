/*
 * Checks canPositionCursor by terminal name: an unknown name counts as able to address the cursor,
 * while a known description without cup does not.
 */
#include "host/terminal/cursor_addressing.h"

#include <gtest/gtest.h>

namespace spiel::term {
namespace {

TEST(CursorAddressing, TerminfoKnowsWhichTerminalsAddressTheCursor) {
  EXPECT_TRUE(canPositionCursor("xterm")) << "xterm";
  EXPECT_TRUE(canPositionCursor("linux")) << "the Linux console";
  EXPECT_TRUE(canPositionCursor("no-such-terminal")) << "a terminal without a description";
  EXPECT_FALSE(canPositionCursor("dumb")) << "dumb: no cup in its description";
}

}  // namespace
}  // namespace spiel::term
