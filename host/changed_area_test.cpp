/*
 * Compares the area found for small pictures with rectangles worked out by hand. Each case copies
 * a uniform picture, changes the listed pixels and expects the tightest rectangle around them.
 */
#include "host/changed_area.h"

#include <gtest/gtest.h>

#include <vector>

namespace spiel {
namespace {

constexpr int kWidth = 7;
constexpr int kHeight = 5;

struct Case {
  const char* name;
  std::vector<std::pair<int, int>> changed;  // (x, y) of the pixels that differ
  // Given as x, y, width, height, both ends counted: changes at (1, 3) and (5, 1) span columns 1
  // to 5 and rows 1 to 3, hence {1, 1, 5, 3}.
  PixelArea expected;
};

TEST(ChangedArea, HoldsEveryChangedPixelAndNoMore) {
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one pixel", {{3, 2}}, {3, 2, 1, 1}},
      {"top left corner", {{0, 0}}, {0, 0, 1, 1}},
      {"bottom right corner", {{6, 4}}, {6, 4, 1, 1}},
      {"two far apart", {{1, 3}, {5, 1}}, {1, 1, 5, 3}},
      {"a whole row", {{0, 2}, {6, 2}}, {0, 2, 7, 1}},
      {"everything", {{0, 0}, {6, 4}}, {0, 0, 7, 5}},
      // The right edge of a row below a row whose change lies further left.
      {"left above, right below", {{0, 1}, {6, 3}}, {0, 1, 7, 3}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> before(kWidth * kHeight, 0xFF000000u), after = before;
    // Rows lie one after another, so (1, 3) is element 3 * 7 + 1 = 22.
    for (auto [x, y] : c.changed) after[static_cast<size_t>(y * kWidth + x)] = 0xFFFFFFFFu;
    const PixelArea got = changedArea(before.data(), after.data(), kWidth, kHeight);
    EXPECT_EQ(got, c.expected) << c.name << ": got " << got.x << "," << got.y << " " << got.width << "x"
                               << got.height << ", expected " << c.expected.x << "," << c.expected.y << " "
                               << c.expected.width << "x" << c.expected.height;
  }
}

// Goes through empty(), which callers can ask instead of comparing the fields.
TEST(ChangedArea, EqualPicturesGiveAnEmptyArea) {
  const std::vector<uint32_t> picture(kWidth * kHeight, 0xFF123456u);
  EXPECT_TRUE(changedArea(picture.data(), picture.data(), kWidth, kHeight).empty());
}

}  // namespace
}  // namespace spiel
