/*
 * Checks the converted picture pixel by pixel, and then the version that stands for it. The
 * rendering tests draw on a fresh display, convert it through its own palette and compare single
 * output pixels with literal colours. The version test applies one change at a time to a copy of a
 * base display and expects a new version just where the picture would differ.
 */
#include "host/page_image.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/page_support.h"

namespace spiel {
namespace {

Display mode9() { return Display(DisplayMode::Mode9); }
Display mode1() { return Display(DisplayMode::Mode1); }

std::vector<uint32_t> render(const Display& d, int pitch) {
  // The filler is none of the colours the tests expect, so a pixel that renderPage leaves alone
  // can be told from one it wrote.
  std::vector<uint32_t> out(static_cast<size_t>(pitch) * d.height(), 0x12345678u);
  renderPage(d, argbPalette(d), out.data(), pitch);
  return out;
}

TEST(PageImage, ColourNumbersShowThroughThePalette) {
  Display d = mode9();
  for (int x = 0; x < 16; ++x) testing::setPixel(d, x, 0, static_cast<uint8_t>(x));
  const int pitch = d.width() + 3;  // texture rows may be wider than the page
  const auto out = render(d, pitch);
  const uint32_t expected[16] = {0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA,
                                 0xFFAA5500, 0xFFAAAAAA, 0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF,
                                 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};
  for (int x = 0; x < 16; ++x) {
    EXPECT_EQ(out[static_cast<size_t>(x)], expected[x])
        << "colour " << x << ": got " << std::hex << out[static_cast<size_t>(x)] << ", expected "
        << expected[x];
  }
  EXPECT_EQ(out[static_cast<size_t>(pitch) + 1], 0xFF000000u) << "second row starts one pitch on";
  // Were rows packed by page width, this index would hold the second row's first pixel, which is
  // black.
  EXPECT_EQ(out[static_cast<size_t>(d.width())], 0x12345678u) << "the padding after a row stays untouched";
}

TEST(PageImage, BackgroundColourRecoloursEveryPixelOfColourZero) {
  Display d = mode1();
  testing::setPixel(d, 1, 0, 3);
  testing::setPaletteEntry(d, 0, 1);  // the congratulation screen's blue
  const auto out = render(d, d.width());
  EXPECT_EQ(out[0], 0xFF0000AAu) << "colour 0 after setBackgroundColour(1)";
  EXPECT_EQ(out[1], 0xFFFFFFFFu) << "colour 3 of mode 1 is bright white";
  // Row 199, column 319 ends a page of 320 by 200, so the new background has reached the far
  // corner, where nothing was drawn.
  EXPECT_EQ(out[static_cast<size_t>(d.width()) * 199 + 319], 0xFF0000AAu) << "the last pixel of the page";
}

TEST(PageImage, CursorIsDrawnInTheTextColourOverTheImageOnly) {
  Display d = mode9();
  d.setCursor(Cursor{1, 2});
  d.setTyping(true, false);
  // A copy of the bytes, so that the comparison after rendering is with the page as it was.
  const std::vector<uint8_t> pageBefore(d.pixels().begin(), d.pixels().end());
  const auto out = render(d, d.width());
  EXPECT_EQ(std::vector<uint8_t>(d.pixels().begin(), d.pixels().end()), pageBefore)
      << "the page itself keeps its pixels";
  for (int y = 0; y < 14; ++y) {
    for (int x = 7; x <= 16; ++x) {
      const bool bar = (y == 11 || y == 12) && x >= 8 && x < 16;
      const uint32_t want = bar ? 0xFFFFFFFFu : 0xFF000000u;
      const uint32_t got = out[static_cast<size_t>(y) * d.width() + x];
      EXPECT_EQ(got, want) << "pixel (" << x << ", " << y << "): got " << std::hex << got
                           << ", expected " << want;
    }
  }
}

TEST(PageImage, VersionChangesWithEverythingTheImageShows) {
  // Typing is on in the base, so that the cursor is part of its picture and moving it has to
  // change the version.
  const Display base = [] {
    Display d = mode9();
    d.setTyping(true, false);
    d.setCursor(Cursor{3, 4});
    return d;
  }();
  struct Change {
    const char* name;
    void (*apply)(Display&);
    bool changes;
  };
  // The entries marked false matter as much as the others: a version that moved for them would
  // have an unchanged picture converted again.
  const Change changes[] = {
      {"a pixel", [](Display& d) { testing::setPixel(d, 100, 100, 4); }, true},
      {"the palette", [](Display& d) { testing::setPaletteEntry(d, 0, 1); }, true},
      {"the layout alone: the text colour",
       [](Display& d) {
         // Only the text colour differs here, which is also the cursor's colour; no pixel or
         // palette entry is written.
         PageLayout layout = d.layout();
         layout.textColour = 7;
         PageWrite(d).setLayout(layout);
       },
       true},
      {"cursor moves", [](Display& d) { d.setCursor(Cursor{3, 5}); }, true},
      {"typing ends", [](Display& d) { d.setTyping(false, false); }, true},
      {"insert mode", [](Display& d) { d.setTyping(true, true); }, true},
      {"only the character record: a blank into an empty cell",
       [](Display& d) { testing::printAt(d, 10, 10, " "); }, false},
      {"a pixel drawn in the colour it has", [](Display& d) { testing::setPixel(d, 100, 100, 0); }, false},
      {"a beep", [](Display& d) { d.countBeep(); }, false},
  };
  for (const Change& c : changes) {
    // Each change starts from the base again, so none can hide behind an earlier one.
    Display d = base;
    c.apply(d);
    EXPECT_EQ(pageVersion(d) != pageVersion(base), c.changes)
        << c.name << ": expected the version to " << (c.changes ? "change" : "stay");
  }
}

}  // namespace
}  // namespace spiel
