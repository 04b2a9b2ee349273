// The presenter on SDL's software renderer drawing into a surface of the
// window's size: what it draws is read back pixel by pixel.
#include "host/window/presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "screen/page_write.h"

namespace spiel {
namespace {

constexpr uint32_t kCyan = 0xFF00AAAAu, kBlack = 0xFF000000u, kGrey = 0xFFAAAAAAu;

// A window's contents of `size`, drawn by a Presenter of its own.
class Canvas {
 public:
  explicit Canvas(Size size)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888),
                 SDL_FreeSurface) {
    if (surface_) presenter_.emplace(SDL_CreateSoftwareRenderer(surface_.get()));
  }
  bool ready() const { return presenter_.has_value(); }
  bool show(const Display& d, bool endHint = false) { return presenter_->show(d, endHint); }
  uint32_t at(int x, int y) const {
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x] | 0xFF000000u;
  }
  Size size() const { return Size{surface_->w, surface_->h}; }

 private:
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
  std::optional<Presenter> presenter_;
};

std::string hex(uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", v);
  return text;
}

// A cyan 640 x 350 page with one black column at x 100 and one black row at y 175.
Display linedPage() {
  Display d(DisplayMode::Mode9);
  {
    PageWrite write(d);
    for (int y = 0; y < d.height(); ++y) {
      for (int x = 0; x < d.width(); ++x) write.setPixel(x, y, x == 100 || y == 175 ? 0 : 3);
    }
  }
  return d;
}

// A 700 x 300 window shows a 400 x 300 picture from x 150: 1.6 page columns
// an output column, 7 page rows to 6. The page's column 100 takes half of
// output column 62 and an eighth of 63; row 175 six sevenths of output row 150.
TEST(Presenter, AShrunkPictureKeepsEveryOnePixelLineAsAGreyLine) {
  Canvas canvas(Size{700, 300});
  ASSERT_TRUE(canvas.ready()) << SDL_GetError();
  ASSERT_TRUE(canvas.show(linedPage()));
  struct Case {
    const char* name;
    int x, y;
    uint32_t expected;
  };
  const Case cases[] = {
      {"the band left of the picture", 149, 10, kBlack},
      {"cyan away from the lines", 160, 10, kCyan},
      {"half the column", 150 + 62, 10, 0xFF005555u},
      {"a fifth of the column", 150 + 63, 10, 0xFF009595u},
      {"cyan beyond", 150 + 64, 10, kCyan},
      {"the row", 300, 150, 0xFF001919u},
      {"cyan above the row", 300, 149, kCyan},
      {"cyan below the row", 300, 151, kCyan},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hex(canvas.at(c.x, c.y)), hex(c.expected)) << c.name << " at (" << c.x << ", " << c.y << ")";
  }
}

// No smaller than the page, the picture is the page's pixels enlarged.
TEST(Presenter, APictureAsLargeAsThePageOrLargerIsNotAveraged) {
  Canvas canvas(Size{1280, 960});
  ASSERT_TRUE(canvas.ready()) << SDL_GetError();
  ASSERT_TRUE(canvas.show(linedPage()));
  EXPECT_EQ(hex(canvas.at(199, 10)), hex(kCyan));
  EXPECT_EQ(hex(canvas.at(200, 10)), hex(kBlack));
  EXPECT_EQ(hex(canvas.at(201, 10)), hex(kBlack));
  EXPECT_EQ(hex(canvas.at(202, 10)), hex(kCyan));
}

// The rectangle of `canvas` in which it differs from `other`; width 0 when none.
Rect differing(const Canvas& canvas, const Canvas& other) {
  int left = canvas.size().width, top = canvas.size().height, right = -1, bottom = -1;
  for (int y = 0; y < canvas.size().height; ++y) {
    for (int x = 0; x < canvas.size().width; ++x) {
      if (canvas.at(x, y) == other.at(x, y)) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? Rect{} : Rect{left, top, right - left + 1, bottom - top + 1};
}

bool inside(Rect inner, Rect outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

std::string str(Rect r) {
  return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
         std::to_string(r.y);
}

// With the hint the window differs from the same page without it only where
// the hint goes: in the band, or on the picture of the page's bottom row;
// and the page itself stays as the game left it.
TEST(Presenter, TheEndHintGoesIntoTheBandOrOntoThePagesBottomRowAndLeavesThePage) {
  struct Case {
    const char* name;
    Size window;
    Rect where;  // the hint lies inside
    bool sharp;  // its letters are not averaged
  };
  const Case cases[] = {
      {"full HD: the right band", {1920, 1080}, {1720, 982, 160, 84}, true},
      {"5:4: the band below", {1280, 1024}, {408, 994, 464, 28}, true},
      // Row 25 is the page's rows 336 to 349: from y 737.3 on at 768 / 350.
      {"4:3: the page's bottom row", {1024, 768}, {0, 736, 1024, 32}, true},
      {"4:3, smaller than the page: the bottom row shrunk", {600, 450}, {0, 432, 600, 18}, false},
  };
  for (const Case& c : cases) {
    Display page = linedPage();
    const Display before = page;
    Canvas plain(c.window), hinted(c.window);
    ASSERT_TRUE(plain.ready() && hinted.ready()) << SDL_GetError();
    ASSERT_TRUE(plain.show(page));
    ASSERT_TRUE(hinted.show(page, true));
    const Rect changed = differing(hinted, plain);
    EXPECT_GT(changed.width, 0) << c.name << ": no hint to be seen";
    EXPECT_TRUE(inside(changed, c.where)) << c.name << ": the hint changed " << str(changed) << ", expected inside "
                                          << str(c.where);
    EXPECT_TRUE(std::ranges::equal(page.pixels(), before.pixels()) && page.pictureVersion() == before.pictureVersion())
        << c.name << ": the hint was drawn into the page";
    // The hint's letters are light grey on black.
    bool grey = false;
    for (int y = changed.y; y < changed.y + changed.height && !grey; ++y) {
      for (int x = changed.x; x < changed.x + changed.width && !grey; ++x) grey = hinted.at(x, y) == kGrey;
    }
    EXPECT_TRUE(grey || !c.sharp) << c.name << ": no light grey letter pixel";
  }
}

TEST(Presenter, TheHintGoesWhenTheEndHintIsNoLongerAsked) {
  Canvas canvas(Size{1024, 768}), plain(Size{1024, 768});
  ASSERT_TRUE(canvas.ready() && plain.ready()) << SDL_GetError();
  const Display page = linedPage();
  ASSERT_TRUE(plain.show(page));
  ASSERT_TRUE(canvas.show(page, true));
  ASSERT_TRUE(canvas.show(page, false));
  EXPECT_EQ(differing(canvas, plain).width, 0) << "the page's image still shows the hint: " << str(differing(canvas, plain));
}

}  // namespace
}  // namespace spiel
