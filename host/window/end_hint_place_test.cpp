/*
 * Checks where hintInBand puts the end hint, with pictureRect supplying the picture for each
 * output size and kEndHintWords the text. The first test compares scale, line breaks and block
 * with worked values. The second sweeps many output sizes and asks only that a returned block
 * stays on the screen and clear of the picture. Both print rectangles through str when they fail.
 */
#include "host/window/end_hint_place.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/end_hint.h"

namespace spiel {
namespace {

// Written as width x height + x + y: the full HD block reads 160x84+1720+982.
std::string str(Rect r) {
  return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
         std::to_string(r.y);
}

// The brackets show where each line breaks, as in [Spielende:][eine Taste][beendet].
std::string joined(const std::vector<std::string_view>& lines) {
  std::string s;
  for (const std::string_view line : lines) s += "[" + std::string(line) + "]";
  return s;
}

TEST(EndHintPlace, TheHintGoesIntoTheBandBesideOrBelowThePictureWhereItFits) {
  struct Case {
    const char* name;
    Size out;
    bool inBand;
    int scale;
    std::vector<std::string_view> lines;
    Rect area;
  };
  // Full HD traced: three lines of 14 rows at scale 2 are 84 high and half a cell is 14, so the
  // top is 1080 - 84 - 14 = 982. The longest line has 10 characters, 10 * 8 * 2 = 160 wide.
  const Case cases[] = {
      {"full HD: at its foot of the right band, in three lines at twice the size", {1920, 1080}, true, 2,
       {"Spielende:", "eine Taste", "beendet"}, {1720, 982, 160, 84}},
      {"16:10: the right band takes the smallest letters", {1280, 800}, true, 1,
       {"Spielende:", "eine Taste", "beendet"}, {1186, 751, 80, 42}},
      {"4K: four times the size, still no larger than the page's text", {3840, 2160}, true, 4,
       {"Spielende:", "eine Taste", "beendet"}, {3440, 1964, 320, 168}},
      {"5:4: one line in the middle of the band below", {1280, 1024}, true, 2,
       {"Spielende: eine Taste beendet"}, {408, 994, 464, 28}},
      {"4:3: no band, so onto the page", {1024, 768}, false, 0, {}, {}},
      {"a band too narrow for its longest word", {1100, 768}, false, 0, {}, {}},
      {"a band too low for one line", {1024, 780}, false, 0, {}, {}},
      {"minimised", {0, 0}, false, 0, {}, {}},
  };
  for (const Case& c : cases) {
    const std::optional<HintInBand> got = hintInBand(c.out, pictureRect(c.out), kEndHintWords);
    ASSERT_EQ(got.has_value(), c.inBand) << c.name << ": got " << (got ? "a band" : "the page") << ", expected "
                                         << (c.inBand ? "a band" : "the page");
    // With no band there is no hint to read, so the case's scale, lines and area go uncompared.
    if (!got) continue;
    EXPECT_EQ(got->scale, c.scale) << c.name << ": got scale " << got->scale << ", expected " << c.scale;
    EXPECT_EQ(got->lines, c.lines) << c.name << ": got " << joined(got->lines) << ", expected " << joined(c.lines);
    EXPECT_EQ(got->area, c.area) << c.name << ": got " << str(got->area) << ", expected " << str(c.area);
  }
}

// Whatever the screen, a hint in a band lies inside that band and off the picture.
TEST(EndHintPlace, AHintInABandNeverTouchesThePicture) {
  for (int width = 400; width <= 4000; width += 37) {
    for (int height = 300; height <= 2400; height += 41) {
      const Size out{width, height};
      const Rect picture = pictureRect(out);
      const std::optional<HintInBand> hint = hintInBand(out, picture, kEndHintWords);
      // Sizes without a band are skipped, so this sweep alone would not notice a hint that never
      // appears; the table above does.
      if (!hint) continue;
      const Rect a = hint->area;
      const bool inside = a.x >= 0 && a.y >= 0 && a.x + a.width <= out.width && a.y + a.height <= out.height;
      // One clear side is enough. Equality counts as apart, because x + width is the first column
      // past a rectangle.
      const bool apart = a.x >= picture.x + picture.width || a.x + a.width <= picture.x ||
                         a.y >= picture.y + picture.height || a.y + a.height <= picture.y;
      EXPECT_TRUE(inside && apart) << "on " << width << "x" << height << ": the hint at " << str(a)
                                   << ", the picture at " << str(picture);
    }
  }
}

}  // namespace
}  // namespace spiel
