/*
 * Checks the symbols by the pixels they leave on a scripted host's screen. The fixture draws a
 * cabinet and one symbol, then collects the black pixels inside the window as a set of (x, y)
 * pairs. The tests compare these sets with known extents and counts, and the filled shapes with an
 * inside that is worked out here, independently of the screen's own flood fill.
 */
#include "game/symbols.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/cabinet.h"
#include "host/scripted/scripted_host.h"
#include "screen/screen.h"

namespace spiel {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// The edge can be fractional while the columns are whole: 366.6 rounds to column 367, so the right
// window's inside starts at 368.
struct WindowArea {
  const char* name;
  ReelWindow window;
  int left, right;  // pixel columns strictly inside the window
  float edge;       // the window's left edge
};

constexpr WindowArea kWindows[] = {
    {"left", ReelWindow::Left, 201, 282, 200},
    {"middle", ReelWindow::Middle, 284, 366, 283.3f},
    {"right", ReelWindow::Right, 368, 449, 366.6f},
};

class Symbols : public ::testing::Test {
 protected:
  // The black pixels inside a window after drawing one symbol into the empty cabinet.
  Pixels drawn(const WindowArea& area, int16_t symbol) {
    // One test draws many symbols on the same screen, so the cabinet is drawn anew before each; a
    // symbol left from the previous case would otherwise be counted too.
    drawCabinet(screen);
    drawSymbol(screen, area.window, symbol);
    Pixels black;
    for (int y = 101; y <= 169; ++y) {
      for (int x = area.left; x <= area.right; ++x) {
        if (screen.display().pixel(x, y) == 0) black.insert({x, y});
      }
    }
    return black;
  }

  // Declared before the screen, which is constructed from it.
  ScriptedHost host{Script{}};
  Screen screen{host};
};

// The pixels an outline encloses: those not reachable from the window's corner.
Pixels enclosed(const WindowArea& area, const Pixels& outline) {
  Pixels outside{{area.left, 101}};
  std::deque<std::pair<int, int>> queue{{area.left, 101}};
  while (!queue.empty()) {
    const auto [x, y] = queue.front();
    queue.pop_front();
    // Only the four direct neighbours: a sloping line's pixels may touch just at their corners,
    // and a diagonal step would slip through.
    for (const auto& n : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
      if (n.first < area.left || n.first > area.right || n.second < 101 || n.second > 169) continue;
      if (outline.count(n) || outside.count(n)) continue;
      outside.insert(n);
      queue.push_back(n);
    }
  }
  Pixels inside;
  for (int y = 101; y <= 169; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      if (!outline.count({x, y}) && !outside.count({x, y})) inside.insert({x, y});
    }
  }
  return inside;
}

TEST_F(Symbols, OutlinesStandWhereTheirWindowPutsThem) {
  struct Case {
    int window;
    int16_t symbol;
    int minX, maxX;
    // 0 leaves the count unchecked. A square's count is its perimeter: columns 220 to 260 and rows
    // 120 to 150 are 41 by 31 pixels, so 2 * (41 + 31) - 4 = 140.
    size_t pixels;
  } cases[] = {
      {0, Ring, 220, 260, 104},   {1, Ring, 303, 343, 104},   {2, Ring, 387, 427, 104},
      {0, Square, 220, 260, 140}, {1, Square, 308, 346, 136}, {2, Square, 387, 430, 146},
      {0, Triangle, 220, 260, 0}, {1, Triangle, 303, 347, 0}, {2, Triangle, 387, 430, 0},
  };
  for (const Case& c : cases) {
    const WindowArea& area = kWindows[c.window];
    const Pixels black = drawn(area, c.symbol);
    const std::string name = std::string(area.name) + " window, symbol " + std::to_string(c.symbol);
    ASSERT_FALSE(black.empty()) << name;
    int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
    for (const auto& [x, y] : black) {
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    EXPECT_EQ(std::make_pair(minX, maxX), std::make_pair(c.minX, c.maxX)) << name;
    EXPECT_EQ(std::make_pair(minY, maxY), std::make_pair(120, 150)) << name;
    EXPECT_GE(static_cast<float>(minX), area.edge + 19.5f) << name << ": clear of the window's edge";
    EXPECT_LE(static_cast<float>(maxX), area.edge + 63.9f) << name << ": clear of the divider";
    if (c.pixels != 0) {
      EXPECT_EQ(black.size(), c.pixels) << name;
    }
  }
}

TEST_F(Symbols, TriangleApexesAndBases) {
  struct Case {
    int window;
    // The table's fractions rounded to whole pixels: the right triangle's apex at 408.6 becomes
    // 409, its base corner at 386.6 becomes 387.
    int apexX, baseLeft, baseRight;
  } cases[] = {{0, 240, 220, 260}, {1, 323, 303, 347}, {2, 409, 387, 430}};
  for (const Case& c : cases) {
    const Pixels black = drawn(kWindows[c.window], Triangle);
    Pixels top, base;
    for (const auto& p : black) {
      if (p.second == 120) top.insert(p);
      if (p.second == 150) base.insert(p);
    }
    EXPECT_EQ(top, (Pixels{{c.apexX, 120}})) << kWindows[c.window].name;
    EXPECT_EQ(base.size(), static_cast<size_t>(c.baseRight - c.baseLeft + 1)) << kWindows[c.window].name;
    // The set sorts by x first, so its first element is the leftmost pixel of the base.
    EXPECT_EQ(base.begin()->first, c.baseLeft) << kWindows[c.window].name;
  }
}

TEST_F(Symbols, FilledShapesAreTheirOutlinesWithTheInsideBlack) {
  for (const WindowArea& area : kWindows) {
    for (int16_t shape = Ring; shape <= Triangle; ++shape) {
      const std::string name = std::string(area.name) + " window, shape " + std::to_string(shape);
      const Pixels outline = drawn(area, shape);
      const Pixels inside = enclosed(area, outline);
      ASSERT_FALSE(inside.empty()) << name << ": the outline is closed";
      Pixels expected = outline;
      expected.insert(inside.begin(), inside.end());
      // The filled form of a shape is numbered three higher, so shape 2 is compared with symbol 5.
      EXPECT_EQ(drawn(area, static_cast<int16_t>(shape + 3)), expected) << name;
    }
  }
}

}  // namespace
}  // namespace spiel
