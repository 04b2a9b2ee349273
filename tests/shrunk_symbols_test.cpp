// The reel symbols in a window smaller than the page: every pixel of every
// outline still shows as a darker spot of the picture where it lies, so that
// no edge of a square, no base of a triangle and no side of a ring is lost.
// The pages are the game's own drawings; the pictures are the window's,
// averaged down (host/area_scaler.h) to the 4:3 picture of each window size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/cabinet.h"
#include "game/symbols.h"
#include "host/area_scaler.h"
#include "host/page_image.h"
#include "host/scripted/scripted_host.h"
#include "host/viewport.h"
#include "screen/screen.h"

namespace spiel {
namespace {

constexpr const char* kNames[] = {"", "ring", "square", "triangle", "disc", "solid square", "solid triangle"};
constexpr const char* kWindows[] = {"left", "middle", "right"};
// The insides of the three compartments, within their outlines and the dividers.
constexpr int kLeftEdges[] = {201, 284, 368};
constexpr int kRightEdges[] = {282, 366, 449};
constexpr int kTop = 101, kBottom = 169;

// The cabinet with `symbol` in each of its windows.
Display pageWithSymbol(int16_t symbol) {
  ScriptedHost host{Script{}};
  Screen screen(host);
  drawCabinet(screen);
  for (const ReelWindow w : {ReelWindow::Left, ReelWindow::Middle, ReelWindow::Right}) drawSymbol(screen, w, symbol);
  return screen.display();
}

// The green channel: cyan and black differ in it, and it is all the darkness shows in.
int brightness(uint32_t argb) { return static_cast<int>((argb >> 8) & 0xFF); }

struct Picture {
  Rect area;  // of the page's picture in the window
  std::vector<uint32_t> pixels;
  int at(int x, int y) const {
    x = std::clamp(x, 0, area.width - 1);
    y = std::clamp(y, 0, area.height - 1);
    return brightness(pixels[static_cast<size_t>(y) * area.width + x]);
  }
};

Picture shrunk(const Display& page, Size window) {
  Picture p{pictureRect(window), {}};
  const Size to{p.area.width, p.area.height};
  EXPECT_TRUE(shrinks(Size{page.width(), page.height()}, to)) << "the picture must be smaller than the page";
  std::vector<uint32_t> image(static_cast<size_t>(page.width()) * page.height());
  renderPage(page, argbPalette(page), image.data(), page.width());
  p.pixels.resize(static_cast<size_t>(to.width) * to.height);
  AreaScaler(Size{page.width(), page.height()}, to).scale(image.data(), page.width(), p.pixels.data(), to.width);
  return p;
}

// An outline pixel shows where the picture, at the pixel's place or one
// picture pixel beside it, is at most this share of the cyan's brightness.
constexpr int kVisiblePercent = 75;

TEST(ShrunkSymbols, EveryOutlinePixelShowsInASmallWindow) {
  struct Case {
    const char* name;
    Size window;
  };
  const Case cases[] = {
      {"700 x 300", {700, 300}},
      {"500 x 300", {500, 300}},
      {"the smallest window, 320 x 240", {320, 240}},
  };
  for (const Case& c : cases) {
    for (int16_t symbol = 1; symbol <= 3; ++symbol) {
      const Display page = pageWithSymbol(symbol);
      const Picture picture = shrunk(page, c.window);
      const int cyan = brightness(argbPalette(page)[3]);
      for (int w = 0; w < 3; ++w) {
        int lost = 0, outline = 0, firstX = 0, firstY = 0;
        for (int y = kTop; y <= kBottom; ++y) {
          for (int x = kLeftEdges[w]; x <= kRightEdges[w]; ++x) {
            if (page.pixel(x, y) != 0) continue;
            ++outline;
            // The picture pixel that holds this page pixel's middle.
            const int px = static_cast<int>((2LL * x + 1) * picture.area.width / (2LL * page.width()));
            const int py = static_cast<int>((2LL * y + 1) * picture.area.height / (2LL * page.height()));
            int darkest = cyan;
            for (int dy = -1; dy <= 1; ++dy) {
              for (int dx = -1; dx <= 1; ++dx) darkest = std::min(darkest, picture.at(px + dx, py + dy));
            }
            if (darkest * 100 <= cyan * kVisiblePercent) continue;
            if (lost++ == 0) firstX = x, firstY = y;
          }
        }
        EXPECT_GT(outline, 40) << c.name << ": no " << kNames[symbol] << " drawn in the " << kWindows[w] << " window";
        EXPECT_EQ(lost, 0) << c.name << ", the " << kNames[symbol] << " of the " << kWindows[w] << " window: " << lost
                           << " of its " << outline << " outline pixels do not show, the first at (" << firstX
                           << ", " << firstY << ")";
      }
    }
  }
}

// A filled symbol keeps its size: the dark area of the picture spans the
// shape's width and height, scaled.
TEST(ShrunkSymbols, FilledSymbolsKeepTheirExtent) {
  for (const Size window : {Size{700, 300}, Size{500, 300}, Size{320, 240}}) {
    for (int16_t symbol = 4; symbol <= 6; ++symbol) {
      const Display page = pageWithSymbol(symbol);
      const Picture picture = shrunk(page, window);
      const int cyan = brightness(argbPalette(page)[3]);
      for (int w = 0; w < 3; ++w) {
        // The shape's extent on the page, and the picture's dark pixels in the same compartment.
        int left = page.width(), right = -1, top = page.height(), bottom = -1;
        for (int y = kTop; y <= kBottom; ++y) {
          for (int x = kLeftEdges[w]; x <= kRightEdges[w]; ++x) {
            if (page.pixel(x, y) != 0) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
          }
        }
        const auto toX = [&](int x) { return static_cast<int>(int64_t{x} * picture.area.width / page.width()); };
        const auto toY = [&](int y) { return static_cast<int>(int64_t{y} * picture.area.height / page.height()); };
        int darkLeft = picture.area.width, darkRight = -1, darkTop = picture.area.height, darkBottom = -1;
        // Two picture pixels in from the compartment's outline, which is black too.
        for (int y = toY(kTop) + 2; y <= toY(kBottom) - 2; ++y) {
          for (int x = toX(kLeftEdges[w]) + 2; x <= toX(kRightEdges[w]) - 2; ++x) {
            if (picture.at(x, y) * 100 > cyan * kVisiblePercent) continue;
            darkLeft = std::min(darkLeft, x), darkRight = std::max(darkRight, x);
            darkTop = std::min(darkTop, y), darkBottom = std::max(darkBottom, y);
          }
        }
        const std::string where = std::to_string(window.width) + " x " + std::to_string(window.height) + ", the " +
                                  kNames[symbol] + " of the " + kWindows[w] + " window";
        EXPECT_LE(std::abs(darkLeft - toX(left)), 1) << where << ": left edge at " << darkLeft << ", expected " << toX(left);
        EXPECT_LE(std::abs(darkRight - toX(right)), 1) << where << ": right edge at " << darkRight << ", expected " << toX(right);
        EXPECT_LE(std::abs(darkTop - toY(top)), 1) << where << ": top at " << darkTop << ", expected " << toY(top);
        EXPECT_LE(std::abs(darkBottom - toY(bottom)), 1) << where << ": bottom at " << darkBottom << ", expected " << toY(bottom);
      }
    }
  }
}

}  // namespace
}  // namespace spiel
