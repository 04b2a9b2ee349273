// The converter looks again only at the cells the page stamped since its last
// conversion, and at all of them when the palette or the layout changed: after
// any change its picture must be the one a fresh converter makes of the page.
#include "host/terminal/picture/picture_converter.h"

#include <gtest/gtest.h>

#include <string>

#include "host/terminal/picture/cell_renderer.h"
#include "screen/primitives.h"
#include "tests/page_support.h"

namespace spiel::term {
namespace {

// A cyan page with a black box holding a white fill and a red line, and text.
Display cabinetLike() {
  Display d(DisplayMode::Mode9);
  testing::fillRect(d, 0, 0, 639, 349, 3);
  drawBoxPixels(d, 100, 40, 300, 200, 0);
  FillStack stack;
  floodFillPixels(d, 150, 100, 15, 0, stack);
  drawLinePixels(d, 120, 60, 280, 180, 4);
  testing::printAt(d, 2, 50, "Sie haben  19  DM.");
  return d;
}

std::string describe(const TermCell& c) {
  return "U+" + std::to_string(uint32_t{c.ch}) + " in " + std::to_string(c.fg) + " on " + std::to_string(c.bg);
}

// The first cell where the frames differ, or "".
std::string firstDifference(const Frame& got, const Frame& expected) {
  for (int row = 0; row < kFrameRows; ++row) {
    for (int column = 0; column < kFrameColumns; ++column) {
      if (got.at(row, column) == expected.at(row, column)) continue;
      return "cell " + std::to_string(row) + "," + std::to_string(column) + ": got " +
             describe(got.at(row, column)) + ", expected " + describe(expected.at(row, column));
    }
  }
  return "";
}

TEST(PictureConverter, AfterEveryChangeThePictureIsAFreshConversion) {
  struct Case {
    const char* name;
    void (*change)(Display&);
  };
  const Case cases[] = {
      {"nothing", [](Display&) {}},
      {"one pixel", [](Display& d) { testing::setPixel(d, 10, 300, 4); }},
      {"a fill in another colour",
       [](Display& d) {
         FillStack stack;
         floodFillPixels(d, 150, 100, 2, 0, stack);
       }},
      {"a fill over an area of its colour",
       [](Display& d) {
         FillStack stack;
         floodFillPixels(d, 150, 100, 15, 0, stack);
       }},
      {"a character printed over the picture", [](Display& d) { testing::printAt(d, 8, 20, "M"); }},
      {"text drawn over in the colour it has: a picture again",
       [](Display& d) { testing::setPixel(d, 49 * 8, 14, d.pixel(49 * 8, 14)); }},
      {"a line over the text", [](Display& d) { drawLinePixels(d, 0, 20, 639, 20, 0); }},
      {"a scroll", [](Display& d) { PageWrite(d).scrollTextArea(); }},
      {"a clear", [](Display& d) { PageWrite(d).clear(); }},
      {"the palette alone", [](Display& d) { testing::setPaletteEntry(d, 3, 1); }},
      {"the palette and back",
       [](Display& d) {
         testing::setPaletteEntry(d, 0, 4);
         testing::setPaletteEntry(d, 0, 0);
       }},
      {"the layout alone: cells of 8 pixel rows in 80 columns",
       [](Display& d) {
         PageLayout layout = d.layout();
         layout.cellHeight = 8;
         PageWrite(d).setLayout(layout);
       }},
      {"the layout alone: mode 1's, over the pixels as they are",
       [](Display& d) { PageWrite(d).setLayout(modeLayout(DisplayMode::Mode1)); }},
      {"another mode", [](Display& d) {
         PageWrite write(d);
         write.setMode(DisplayMode::Mode1);
         write.clear();
       }},
  };
  for (const Case& c : cases) {
    Display d = cabinetLike();
    PictureConverter converter;
    PictureCells picture;
    converter.convert(d, picture);
    c.change(d);
    converter.convert(d, picture);
    PictureConverter fresh;
    PictureCells expected;
    fresh.convert(d, expected);
    EXPECT_EQ(firstDifference(composeFrame(d, picture), composeFrame(d, expected)), "") << c.name;
  }
}

}  // namespace
}  // namespace spiel::term
