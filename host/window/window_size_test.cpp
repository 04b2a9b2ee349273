/*
 * Checks the first window size against desktops that fit, just fit or miss each step.
 */
#include "host/window/window_size.h"

#include <gtest/gtest.h>

#include <string>

namespace spiel {
namespace {

std::string str(Size s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

TEST(WindowSize, FirstWindowSizeIsTheLargestStepThatFits) {
  struct Case {
    const char* name;
    Size desktop;
    Size expected;
  };
  // Both dimensions must fit: 1366x728 is wide enough for 1280x960 but too low, so it gets
  // 960x720; 900x1000 is high enough for 960x720 but too narrow.
  const Case cases[] = {
      {"full HD", {1920, 1040}, {1280, 960}},
      {"exactly 2x", {1280, 960}, {1280, 960}},
      {"a laptop", {1366, 728}, {960, 720}},
      {"too narrow for 1.5x", {900, 1000}, {640, 480}},
      {"smaller than 1x", {600, 400}, {640, 480}},
  };
  for (const Case& c : cases) {
    const Size got = initialWindowSize(c.desktop);
    EXPECT_EQ(got, c.expected) << c.name << ": got " << str(got) << ", expected " << str(c.expected);
  }
}

}  // namespace
}  // namespace spiel
