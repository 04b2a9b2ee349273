/*
 * Checks the page placement arithmetic with tables of sizes and worked-out results. Picture and
 * bands are tested as a pair, since the bands are computed from the picture of the same output.
 * Failures are reported with EXPECT, so one bad row does not hide the rows after it.
 */
#include "host/viewport.h"

#include <gtest/gtest.h>

namespace spiel {
namespace {

// Text for the failure messages, size first and then position: 800x600+100+0.
std::string str(Rect r) {
  return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
         std::to_string(r.y);
}
std::string str(Size s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

TEST(Viewport, PictureIsTheLargestCentred4To3Rectangle) {
  struct Case {
    const char* name;
    Size out;
    Rect expected;
  };
  // Divisions round down. At 1001x600 the picture is 800 wide and leaves 201, so x is 100; at
  // 1000x601 the width 801.33 becomes 801 and leaves 199, so x is 99.
  const Case cases[] = {
      {"exactly 4:3", {1280, 960}, {0, 0, 1280, 960}},
      {"wide: bars left and right", {1920, 1080}, {240, 0, 1440, 1080}},
      {"tall: bars above and below", {800, 800}, {0, 100, 800, 600}},
      {"odd remainder stays left and top", {1001, 600}, {100, 0, 800, 600}},
      {"height not a multiple of 3", {1000, 601}, {99, 0, 801, 601}},
      {"tiny", {4, 3}, {0, 0, 4, 3}},
      {"minimised", {0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Rect got = pictureRect(c.out);
    EXPECT_EQ(got, c.expected) << c.name << ": got " << str(got) << ", expected " << str(c.expected);
  }
}

// Only the bands are painted black, so together with the picture they must
// cover the window exactly.
TEST(Viewport, BandsCoverWhatThePictureLeaves) {
  struct Case {
    const char* name;
    Size out;
    Rect first, second;
  };
  // A 4:3 output gets the above-and-below pair with height 0, the second starting at the bottom
  // edge, y 960.
  const Case cases[] = {
      {"exactly 4:3: none", {1280, 960}, {0, 0, 1280, 0}, {0, 960, 1280, 0}},
      {"wide: left and right", {1920, 1080}, {0, 0, 240, 1080}, {1680, 0, 240, 1080}},
      {"odd remainder: the right band one wider", {1001, 600}, {0, 0, 100, 600}, {900, 0, 101, 600}},
      {"tall: above and below", {800, 800}, {0, 0, 800, 100}, {0, 700, 800, 100}},
      {"minimised", {0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Bands got = bandsAround(c.out, pictureRect(c.out));
    EXPECT_EQ(got.first, c.first) << c.name << ": got " << str(got.first) << ", expected " << str(c.first);
    EXPECT_EQ(got.second, c.second) << c.name << ": got " << str(got.second) << ", expected " << str(c.second);
  }
}

TEST(Viewport, PrescaleUsesTheLargestWholeFactorOfEachAxis) {
  struct Case {
    const char* name;
    Size page, picture;
    Size expected;
  };
  // The factors are independent: for 640x350 in 1440x1080, 1440/640 gives 2 and 1080/350 gives 3,
  // hence 1280x1050. In 400x300 both quotients are 0 and are raised to 1, so the result is larger
  // than the picture.
  const Case cases[] = {
      {"mode 9 at 2x window", {640, 350}, {1280, 960}, {1280, 700}},
      {"mode 9 full HD", {640, 350}, {1440, 1080}, {1280, 1050}},
      {"mode 1 full HD", {320, 200}, {1440, 1080}, {1280, 1000}},
      {"mode 9 smaller than the page", {640, 350}, {400, 300}, {640, 350}},
      {"exact fit", {320, 200}, {640, 400}, {640, 400}},
  };
  for (const Case& c : cases) {
    const Size got = integerPrescale(c.page, c.picture);
    EXPECT_EQ(got, c.expected) << c.name << ": got " << str(got) << ", expected " << str(c.expected);
  }
}

}  // namespace
}  // namespace spiel
