/*
 * Draws on pages of chosen size and compares the result with hand-written pictures, pixel sets,
 * counts or a slow reference fill. The helpers turn a page into either a picture, one hex digit a
 * pixel, or a set of coordinates, and the tests count on a new page holding colour 0 throughout,
 * so that a drawn colour stands out. Some tests also watch the pixel version and the character
 * records, which tell apart a pixel that was stored from one that really changed. The random tests
 * use fixed seeds, so a failure comes back on the next run.
 */
#include "screen/primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/page_support.h"

namespace spiel {
namespace {

using Pixels = std::set<std::pair<int, int>>;

Display page(int width, int height, DisplayMode mode = DisplayMode::Mode9, uint8_t maxColour = 15) {
  return testing::pageOfSize(width, height, mode, maxColour);
}

Display fullPage() { return page(640, 350); }

void paint(Display& d, uint8_t colour) { testing::fillRect(d, 0, 0, d.width() - 1, d.height() - 1, colour); }

using testing::setPixel;

// One character a pixel: the colour number in hex.
std::vector<std::string> picture(const Display& d) {
  std::vector<std::string> rows;
  for (int y = 0; y < d.height(); ++y) {
    std::string row;
    // The mask keeps the index within the sixteen digits, whatever byte the pixel holds.
    for (int x = 0; x < d.width(); ++x) row += "0123456789ABCDEF"[d.pixel(x, y) & 15];
    rows.push_back(row);
  }
  return rows;
}

// The set is ordered by x and then by y, so its first element is the topmost pixel of the leftmost
// column and its last the lowest of the rightmost. Tests that look at begin() and rbegin() rely on
// this.
Pixels pixelsOf(const Display& d, uint8_t colour) {
  Pixels set;
  for (int y = 0; y < d.height(); ++y) {
    for (int x = 0; x < d.width(); ++x) {
      if (d.pixel(x, y) == colour) set.insert({x, y});
    }
  }
  return set;
}

// The height stops at 350: size 640 gives a 640 by 350 page, size 61 a square one. Parts of a line
// off that page are missing from the set.
Pixels linePixels(float x1, float y1, float x2, float y2, int size = 640) {
  Display d = page(size, std::min(size, 350));
  drawLinePixels(d, x1, y1, x2, y2, 1);
  return pixelsOf(d, 1);
}

// Neighbours here include the diagonal ones, as a slanting line moves on by a corner. A pixel does
// not touch itself, so a caller may compare it with the whole set it belongs to.
bool touches(std::pair<int, int> a, std::pair<int, int> b) {
  return std::abs(a.first - b.first) <= 1 && std::abs(a.second - b.second) <= 1 && a != b;
}

// The negative halves test the parity rule on the floor: -2.5 has floor -3, which is odd, so it
// goes up to -2, while -1.5 has floor -2, which is even and stays. The value just below a half
// would come out as 1 if rounding added 0.5 in single precision and took the floor, as that sum
// rounds up to 1.
TEST(RoundCoordinate, NearestWithHalvesToEven) {
  struct Case {
    const char* name;
    float value;
    int32_t expected;
  } cases[] = {
      {"283.3", 283.3f, 283},   {"366.6", 366.6f, 367},     {"346.6", 346.6f, 347},
      {"2.5 to even", 2.5f, 2}, {"3.5 to even", 3.5f, 4},   {"-2.5 to even", -2.5f, -2},
      {"-1.5", -1.5f, -2},      {"-0.4", -0.4f, 0},         {"just below a half", 0.49999997f, 0},
      {"whole", 170.0f, 170},   {"huge", 1e9f, 65536},      {"huge negative", -1e9f, -65536},
      {"infinity", std::numeric_limits<float>::infinity(), 65536},
      {"not a number", std::numeric_limits<float>::quiet_NaN(), -65536},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(roundCoordinate(c.value), c.expected) << c.name;
  }
}

// The line is 20 wide and 30 high, so it steps along y, and its x offset at step i is floor((80 i
// + 90) / 120). Step 2 gives 250 / 120 = 2 and step 3 gives 330 / 120 = 2, hence x = 222 on both
// rows 148 and 147. Steps 0 to 30 make the 31 pixels.
TEST(DrawLine, SteepExampleHas31PixelsOnePerRow) {
  const Pixels got = linePixels(220, 150, 240, 120);
  ASSERT_EQ(got.size(), 31u);
  for (const auto& p : Pixels{{220, 150}, {221, 149}, {222, 148}, {222, 147}, {239, 122}, {240, 121}, {240, 120}}) {
    EXPECT_TRUE(got.count(p)) << "missing (" << p.first << ", " << p.second << ")";
  }
  std::set<int> rows;
  for (const auto& p : got) rows.insert(p.second);
  EXPECT_EQ(rows.size(), 31u) << "one pixel a row";
  EXPECT_EQ(linePixels(240, 120, 220, 150), got) << "the same pixels either way round";
}

// For the line to (4, 1) the row at step i is floor((4 i + 12) / 16), which is 0 at step 0 and
// already 1 at step 1. For the line to (7, 2) it is floor((8 i + 21) / 28), which reaches 1 at
// step 1 (29 / 28) and 2 at step 5 (61 / 28).
TEST(DrawLine, MinorStepAfterAQuarterPixel) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    std::vector<std::string> expected;
  } cases[] = {
      {"flat, one row in four", 0, 0, 4, 1, {"10000000", "01111000", "00000000"}},
      {"flat, two rows in seven", 0, 0, 7, 2, {"10000000", "01111000", "00000111"}},
      {"flat, rising", 0, 2, 7, 0, {"00000111", "01111000", "10000000"}},
      {"steep", 0, 0, 1, 4, {"10", "01", "01", "01", "01"}},
      {"diagonal", 0, 0, 2, 2, {"100", "010", "001"}},
      {"vertical", 1, 3, 1, 0, {"01", "01", "01", "01"}},
      {"one point", 1, 1, 1, 1, {"000", "010", "000"}},
  };
  for (const Case& c : cases) {
    // The page is exactly as large as the expected picture, so the two compare row by row.
    Display d = page(static_cast<int>(c.expected[0].size()), static_cast<int>(c.expected.size()));
    drawLinePixels(d, static_cast<float>(c.x1), static_cast<float>(c.y1), static_cast<float>(c.x2),
                   static_cast<float>(c.y2), 1);
    EXPECT_EQ(picture(d), c.expected) << c.name;
    // plotLine swaps the ends when the first lies further right, so a slanting line is walked the
    // same way both times. A vertical line is not swapped but walked from the other end, which
    // must give the same pixels.
    Display reversed = page(d.width(), d.height());
    drawLinePixels(reversed, static_cast<float>(c.x2), static_cast<float>(c.y2), static_cast<float>(c.x1),
                   static_cast<float>(c.y1), 1);
    EXPECT_EQ(picture(reversed), c.expected) << c.name << ", drawn backwards";
  }
}

TEST(DrawLine, EveryLineIsAChainBetweenItsEnds) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coordinate(0, 60);
  for (int n = 0; n < 300; ++n) {
    const int x1 = coordinate(rng), y1 = coordinate(rng), x2 = coordinate(rng), y2 = coordinate(rng);
    // Size 61 just holds the coordinates 0 to 60, so no pixel is clipped and the count below is
    // exact.
    const Pixels got = linePixels(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                                  static_cast<float>(y2), 61);
    // A line sets one pixel for each step along its longer axis, both ends included: from (0, 0)
    // to (7, 2) that is 8.
    const size_t length = static_cast<size_t>(std::max(std::abs(x2 - x1), std::abs(y2 - y1))) + 1;
    ASSERT_EQ(got.size(), length) << x1 << "," << y1 << " to " << x2 << "," << y2;
    ASSERT_TRUE(got.count({x1, y1}) && got.count({x2, y2})) << "ends of " << x1 << "," << y1;
    for (const auto& p : got) {
      // A line of a single point has no neighbour to find.
      if (got.size() == 1) break;
      int neighbours = 0;
      for (const auto& q : got) neighbours += touches(p, q) ? 1 : 0;
      ASSERT_GE(neighbours, 1) << "gap at " << p.first << "," << p.second;
    }
  }
}

TEST(DrawLine, FractionalEndsRoundFirst) {
  EXPECT_EQ(linePixels(303.3f, 150, 323.3f, 120), linePixels(303, 150, 323, 120));
  // The ends are also given in the opposite order here: 346.6 rounds to 347 and 323.3 to 323.
  EXPECT_EQ(linePixels(346.6f, 150, 323.3f, 120), linePixels(323, 120, 347, 150));
  const Pixels divider = linePixels(283.3f, 100, 283.3f, 170);
  EXPECT_EQ(divider.size(), 71u);
  EXPECT_EQ(divider.begin()->first, 283);
  const Pixels base = linePixels(220, 150, 260, 150);
  EXPECT_EQ(base.size(), 41u);
  EXPECT_EQ(*base.begin(), std::make_pair(220, 150));
  EXPECT_EQ(*base.rbegin(), std::make_pair(260, 150));
}

TEST(DrawLine, OnlyPixelsOnThePageAreSet) {
  // A slanting line that crosses the edges keeps the pixels it has on a larger page.
  Display big = page(100, 100);
  drawLinePixels(big, 10, 70, 90, 20, 1);
  Display small = page(40, 30);
  // This is the line above moved by (-30, -30), so the pixel (x, y) here is (x + 30, y + 30)
  // there. Its walk starts at step 20, where x reaches 0, and the row offset must be worked out
  // for that step directly: floor((4 * 20 * 50 + 3 * 80) / (4 * 80)) = 13, so it enters at (0,
  // 27). A slope recomputed from the clipped ends could give other pixels.
  drawLinePixels(small, -20, 40, 60, -10, 1);
  for (int y = 0; y < small.height(); ++y) {
    for (int x = 0; x < small.width(); ++x) {
      ASSERT_EQ(small.pixel(x, y), big.pixel(x + 30, y + 30)) << "at " << x << "," << y;
    }
  }
  Display outside = page(20, 20);
  const uint64_t version = outside.pixelVersion();
  // The first line lies wholly left of the page, so its range of visible steps is empty. The
  // second has visible rows but column 25, and there each pixel is refused one by one. The third
  // is clamped to -65536..65536 and crosses the 20 columns of row 5, which is what raises the
  // version.
  drawLinePixels(outside, -5, -5, -50, 30, 1);
  drawLinePixels(outside, 25, 0, 25, 19, 1);
  drawLinePixels(outside, -1e9f, 5, 1e9f, 5, 2);
  EXPECT_EQ(pixelsOf(outside, 1).size(), 0u);
  EXPECT_EQ(pixelsOf(outside, 2).size(), 20u) << "a line clamped far outside still crosses the page";
  EXPECT_GT(outside.pixelVersion(), version);
}

TEST(DrawBox, FourSidesInsideUntouched) {
  const std::vector<std::string> expected{
      "0000000", "0111110", "0100010", "0100010", "0111110", "0000000",
  };
  // The four cases name the same box by each pair of opposite corners, in both orders.
  for (const auto& [x1, y1, x2, y2] : std::vector<std::tuple<float, float, float, float>>{
           {1, 1, 5, 4}, {5, 4, 1, 1}, {1, 4, 5, 1}, {5, 1, 1, 4}}) {
    Display d = page(7, 6);
    drawBoxPixels(d, x1, y1, x2, y2, 1);
    EXPECT_EQ(picture(d), expected) << "corners " << x1 << "," << y1 << " and " << x2 << "," << y2;
  }
}

TEST(DrawBox, CabinetOutlineLosesItsLowerEdgeAndHoldsTheFill) {
  Display d = fullPage();
  paint(d, 3);
  // Rows end at 349, so the lower side at row 350 falls off the page.
  drawBoxPixels(d, 150, 50, 500, 350, 0);
  EXPECT_EQ(d.pixel(150, 349), 0);
  EXPECT_EQ(d.pixel(500, 349), 0);
  EXPECT_EQ(d.pixel(151, 349), 3) << "no lower edge on the page";
  FillStack stack;
  // Paint and border are the same colour here, and the page's edge closes the box where its side
  // is missing. Columns 150 to 500 and rows 50 to 349 turn black, sides included, which makes 351
  // * 300 pixels.
  floodFillPixels(d, 151, 51, 0, 0, stack);
  const Pixels black = pixelsOf(d, 0);
  EXPECT_EQ(black.size(), 351u * 300u);
  EXPECT_EQ(*black.begin(), std::make_pair(150, 50));
  EXPECT_EQ(*black.rbegin(), std::make_pair(500, 349));
}

// The vertical radius is (187 * 20 + 128) / 256 = 15, hence rows 120 to 150. The outline keeps its
// full radius for offsets 0 to 4, which gives the nine pixels of the top row. On the left side
// those offsets shrink to 0, 1, 1, 2 and 3 rows, hence the seven rows 132 to 138.
TEST(DrawCircle, Radius20InMode9) {
  Display d = fullPage();
  drawCirclePixels(d, 240, 135, 20, 1);
  const Pixels ring = pixelsOf(d, 1);
  EXPECT_EQ(ring.size(), 104u);
  std::set<int> top, leftmost;
  int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
  for (const auto& [x, y] : ring) {
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    if (y == 120) top.insert(x);
    if (x == 220) leftmost.insert(y);
    EXPECT_TRUE(ring.count({480 - x, y}) && ring.count({x, 270 - y})) << "symmetry at " << x << "," << y;
  }
  EXPECT_EQ(std::make_pair(minX, maxX), std::make_pair(220, 260));
  EXPECT_EQ(std::make_pair(minY, maxY), std::make_pair(120, 150));
  EXPECT_EQ(top, (std::set<int>{236, 237, 238, 239, 240, 241, 242, 243, 244}));
  EXPECT_EQ(leftmost, (std::set<int>{132, 133, 134, 135, 136, 137, 138}));
  for (const auto& p : ring) {
    int neighbours = 0;
    for (const auto& q : ring) neighbours += touches(p, q) ? 1 : 0;
    // A pixel at the loose end of a broken outline would touch just one other.
    EXPECT_GE(neighbours, 2) << "open at " << p.first << "," << p.second;
  }
}

// With radius 20, mode 1 gives (213 * 20 + 128) / 256 = 17 rows. With radius 2, mode 9 gives (187
// * 2 + 128) / 256 = 1, as the division drops the fraction of 1.96. Radius 0 puts all eight
// mirrored points on the centre.
TEST(DrawCircle, AspectFactorFollowsTheMode) {
  struct Case {
    const char* name;
    DisplayMode mode;
    float radius;
    int halfWidth, halfHeight;
  } cases[] = {
      {"mode 9, radius 20", DisplayMode::Mode9, 20, 20, 15},
      {"mode 1, radius 20", DisplayMode::Mode1, 20, 20, 17},
      {"mode 9, radius 2.5 rounds to 2", DisplayMode::Mode9, 2.5f, 2, 1},
      {"mode 9, radius 0", DisplayMode::Mode9, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Display d = page(100, 100, c.mode, 15);
    drawCirclePixels(d, 50, 50, c.radius, 1);
    int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
    for (const auto& [x, y] : pixelsOf(d, 1)) {
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    EXPECT_EQ(std::make_pair(minX, maxX), std::make_pair(50 - c.halfWidth, 50 + c.halfWidth)) << c.name;
    EXPECT_EQ(std::make_pair(minY, maxY), std::make_pair(50 - c.halfHeight, 50 + c.halfHeight)) << c.name;
  }
}

TEST(DrawCircle, ClippedAndOutOfDomain) {
  Display d = page(30, 30);
  // The centre is the page's corner, so three quarters of the ring have negative coordinates and
  // must vanish without wrapping to the far side.
  drawCirclePixels(d, 0, 0, 20, 1);
  Display whole = fullPage();
  drawCirclePixels(whole, 100, 100, 20, 1);
  Pixels quarter;
  for (const auto& [x, y] : pixelsOf(whole, 1)) {
    if (x >= 100 && y >= 100 && x < 130 && y < 130) quarter.insert({x - 100, y - 100});
  }
  EXPECT_EQ(pixelsOf(d, 1), quarter);
  Display untouched = page(30, 30);
  drawCirclePixels(untouched, 15, 15, -1, 1);
  // 40000 lies within the coordinate clamp, so it is the radius limit of 32767 that refuses it.
  drawCirclePixels(untouched, 15, 15, 40000, 1);
  EXPECT_EQ(pixelsOf(untouched, 1).size(), 0u);
}

// The reference: breadth first, one pixel at a time, 4-connected; each
// pixel of the region removes its cell's character, as every pixel set does.
void referenceFill(Display& d, int sx, int sy, uint8_t paintColour, uint8_t border) {
  // The same seeds are refused as in floodFillPixels, so the random test may pick a seed on a
  // border pixel and expect an unchanged page.
  if (sx < 0 || sy < 0 || sx >= d.width() || sy >= d.height() || d.pixel(sx, sy) == border) return;
  const auto paintPixel = [&](int x, int y) { setPixel(d, x, y, paintColour); };
  std::vector<bool> seen(static_cast<size_t>(d.width()) * d.height());
  std::deque<std::pair<int, int>> queue{{sx, sy}};
  // A pixel is marked when it is queued, not when it is painted, so it enters the queue once. The
  // colour alone could not tell, as a pixel of the region may hold the paint colour beforehand.
  seen[static_cast<size_t>(sy) * d.width() + sx] = true;
  while (!queue.empty()) {
    const auto [x, y] = queue.front();
    queue.pop_front();
    paintPixel(x, y);
    for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
      if (nx < 0 || ny < 0 || nx >= d.width() || ny >= d.height()) continue;
      const size_t i = static_cast<size_t>(ny) * d.width() + nx;
      if (seen[i] || d.pixel(nx, ny) == border) continue;
      seen[i] = true;
      queue.push_back({nx, ny});
    }
  }
}

TEST(FloodFill, MatchesABreadthFirstFillOnNoisyPages) {
  std::mt19937 rng(11);
  // One stack serves all the fills, so bits left over from one page would spoil the next. The
  // widths matter too: up to 64 pixels a row of bits takes one word, from 65 to 70 it takes two.
  FillStack stack;
  for (int n = 0; n < 400; ++n) {
    const int width = 1 + static_cast<int>(rng() % 70), height = 1 + static_cast<int>(rng() % 60);
    Display d = page(width, height);
    const auto border = static_cast<uint8_t>(rng() % 4);
    // At least every third page paints in the border colour, where the fill keeps no record of
    // painted pixels. The others mostly take the path that does.
    const auto paintColour = static_cast<uint8_t>(n % 3 == 0 ? border : rng() % 4);
    // Sparse pages have whole rows without a border pixel.
    const double density = n % 5 == 0 ? 0.002 : 0.2 + 0.05 * (n % 8);
    std::uniform_real_distribution<double> chance(0, 1);
    {
      // The enclosing braces end this write, and so settle the page's versions, before the page is
      // copied and filled.
      PageWrite write(d);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          write.setPixel(x, y, chance(rng) < density ? border : static_cast<uint8_t>(rng() % 4));
        }
      }
      // Characters in some of the whole cells, their glyphs part of the page.
      for (int row = 1; row * d.cellHeight() <= height; ++row) {
        for (int column = 1; column * kCellWidth <= width; ++column) {
          if (rng() % 3 == 0) placeChar(write, row, column, static_cast<uint8_t>(rng() % 256));
        }
      }
    }
    const int sx = static_cast<int>(rng() % width), sy = static_cast<int>(rng() % height);
    // The copy is taken before either fill, so both start from the same pixels and records.
    Display expected = d;
    referenceFill(expected, sx, sy, paintColour, border);
    floodFillPixels(d, static_cast<float>(sx), static_cast<float>(sy), paintColour, border, stack);
    ASSERT_EQ(picture(d), picture(expected)) << "page " << n << " (" << width << "x" << height << "), seed "
                                             << sx << "," << sy << ", paint " << int{paintColour}
                                             << ", border " << int{border};
    // The loops go over the whole grid of records, not just the page's cells, so a fill that wiped
    // a record beyond the page would show up too.
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kMaxColumns; ++column) {
        ASSERT_EQ(d.cell(row, column).shows, expected.cell(row, column).shows)
            << "page " << n << ", cell " << row << "," << column;
      }
    }
  }
}

// The outline's pixels meet only at their corners. The fill moves to the four direct neighbours
// and so cannot slip through.
TEST(FloodFill, CornerTouchingOutlinesCloseARegion) {
  const std::vector<std::string> before{
      "000000000", "000010000", "000101000", "001000100", "010000010",
      "001000100", "000101000", "000010000", "000000000",
  };
  Display d = page(9, 9);
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) setPixel(d, x, y, static_cast<uint8_t>(before[y][x] - '0'));
  }
  FillStack stack;
  floodFillPixels(d, 4, 4, 2, 1, stack);
  const std::vector<std::string> inside{
      "000000000", "000010000", "000121000", "001222100", "012222210",
      "001222100", "000121000", "000010000", "000000000",
  };
  EXPECT_EQ(picture(d), inside);
  // The region now holds the paint colour already, which is not the border colour, so the fill
  // walks it again and needs its painted bits to come to an end.
  floodFillPixels(d, 4, 4, 2, 1, stack);
  EXPECT_EQ(picture(d), inside) << "the same fill again changes nothing";
}

TEST(FloodFill, OmittedBorderSpreadsThroughEveryOtherColour) {
  Display d = page(12, 8);
  setPixel(d, 3, 3, 9);
  setPixel(d, 7, 2, 15);
  FillStack stack;
  // The seed's run is the whole of row 1, so the rows 2 to 7 below it are painted in one go: 72
  // pixels without a border pixel, divided by 12, make 6 rows. Row 0 follows by itself.
  floodFillPixels(d, 1, 1, 3, 3, stack);
  EXPECT_EQ(pixelsOf(d, 3).size(), 96u) << "the cleared page turns wholly cyan";

  // A ring of the paint colour holds the fill as a border would.
  Display ring = page(7, 7);
  drawBoxPixels(ring, 1, 1, 5, 5, 3);
  setPixel(ring, 3, 3, 5);
  floodFillPixels(ring, 0, 0, 3, 3, stack);
  EXPECT_EQ(picture(ring), (std::vector<std::string>{"3333333", "3333333", "3300033", "3305033", "3300033",
                                                     "3333333", "3333333"}));
}

// Each call fails a different check: a seed on the box's side, one left of the page, one below row
// 9, and a negative paint colour. All return before a write begins, so the version stays as well.
TEST(FloodFill, SeedOnTheBorderOrOffThePageDoesNothing) {
  Display d = page(10, 10);
  drawBoxPixels(d, 2, 2, 7, 7, 4);
  const std::vector<std::string> before = picture(d);
  const uint64_t version = d.pixelVersion();
  FillStack stack;
  floodFillPixels(d, 2, 5, 1, 4, stack);
  floodFillPixels(d, -1, 5, 1, 4, stack);
  floodFillPixels(d, 5, 10, 1, 4, stack);
  floodFillPixels(d, 5, 5, -1, 4, stack);
  EXPECT_EQ(picture(d), before);
  EXPECT_EQ(d.pixelVersion(), version);
}

TEST(Colours, AboveTheModesRangeDrawInTheLargest) {
  Display d = page(16, 8, DisplayMode::Mode1, 3);
  drawLinePixels(d, 0, 0, 15, 0, 9);
  drawCirclePixels(d, 8, 4, 2, 200);
  // The line fills the 16 pixels of row 0, and the ring of radius 2 has 12 pixels on rows 2 to 6,
  // so the two do not overlap.
  EXPECT_EQ(pixelsOf(d, 3).size(), 16u + 12u);
  FillStack stack;
  floodFillPixels(d, 0, 7, 7, 12, stack);  // border 12 is 3 as well: the line and ring hold it
  EXPECT_EQ(d.pixel(8, 4), 0) << "inside the ring";
  EXPECT_EQ(d.pixel(0, 7), 3);
  Display none = page(8, 8);
  drawLinePixels(none, 0, 0, 7, 7, -1);
  EXPECT_EQ(pixelsOf(none, 0).size(), 64u) << "a negative colour draws nothing";
}

TEST(CharacterRecord, EveryPixelSetRemovesItsCell) {
  const auto shownCells = [](const Display& d) {
    std::set<std::pair<int, int>> shown;
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= d.columns(); ++column) {
        if (d.cell(row, column).shows) shown.insert({row, column});
      }
    }
    return shown;
  };
  // A page of 8 columns of cells and 3 rows, and a character below it,
  // printed before the page was laid out smaller: nothing drawn on the page
  // reaches it.
  Display d(DisplayMode::Mode9);
  testing::printAt(d, 4, 1, "x");
  PageLayout small = d.layout();
  small.width = 64;
  small.height = 42;
  small.textColour = 2;
  PageWrite(d).setLayout(small);
  // Every cell of the page shows a full block in colour 2: the page is all colour 2.
  const auto printed = [](Display& page) {
    for (int row = 1; row <= 3; ++row) testing::printAt(page, row, 1, std::string(8, '\xDB'));
  };
  printed(d);
  // Pixel (9, 15) lies in column 9 / 8 + 1 = 2 and row 15 / 14 + 1 = 2.
  drawLinePixels(d, 9, 15, 9, 15, 2);  // the colour it has: the cell goes all the same
  EXPECT_FALSE(d.cell(2, 2).shows);
  EXPECT_EQ(shownCells(d).size(), 24u - 1u + 1u) << "all but that cell, and the one below the page";

  printed(d);
  drawBoxPixels(d, 20, 30, 40, 40, 4);
  FillStack stack;
  floodFillPixels(d, 30, 35, 4, 4, stack);
  for (int row = 1; row <= 3; ++row) {
    for (int column = 1; column <= 8; ++column) {
      // The box spans x 20 to 40, which is columns 20 / 8 + 1 = 3 to 40 / 8 + 1 = 6, and y 30 to
      // 40, which is all in row 3.
      const bool touched = row == 3 && column >= 3 && column <= 6;
      EXPECT_EQ(d.cell(row, column).shows, !touched) << "cell " << row << "," << column;
    }
  }

  printed(d);
  // Read after the printing, as covering the box of colour 4 with blocks changes pixels and moves
  // the version.
  const uint64_t pixels = d.pixelVersion();
  floodFillPixels(d, 0, 0, 2, 5, stack);  // the whole page already has the paint colour
  EXPECT_FALSE(d.cell(3, 8).shows) << "a fill counts every pixel of its region";
  EXPECT_EQ(d.pixelVersion(), pixels) << "and changes none of them";
  EXPECT_TRUE(d.cell(4, 1).shows) << "cells below the page are not the page's";
}

}  // namespace
}  // namespace spiel
