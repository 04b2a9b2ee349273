/*
 * Draws the hint into an image filled with one page colour, then compares every pixel with what a
 * small rule says should be there. firstDifference walks the image and reports the first mismatch
 * as text, so an empty string means a full match. One test covers the page's bottom row in two
 * display modes, the other the centred lines of a band.
 */
#include "host/window/end_hint_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/font.h"

namespace spiel {
namespace {

// Three distinct colours, so that an untouched pixel (kPage) cannot pass for a blank one (kPaper).
constexpr uint32_t kInk = 0xFFAAAAAAu, kPaper = 0xFF000000u, kPage = 0xFF00AAAAu;

struct Image {
  int width, height;
  std::vector<uint32_t> pixels;
  Image(int w, int h, uint32_t fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// What the glyph of `ch` in cells of `height` rows shows at (x, y) of its cell.
uint32_t glyphPixel(char ch, int height, int x, int y) {
  const auto c = static_cast<uint8_t>(ch);
  // The expected bits come from the same font table the drawing uses, so the tests check position,
  // colour and bit order, not the shapes of the letters.
  const uint8_t row = glyphRows(c, height)[y];
  return (row & (0x80 >> x)) != 0 ? kInk : kPaper;
}

// The first pixel of `image` that differs from what `expected` says, as text; empty when none does.
template <typename Expected>
std::string firstDifference(const Image& image, Expected expected) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint32_t want = expected(x, y);
      if (image.at(x, y) != want) {
        char text[96];
        std::snprintf(text, sizeof text, "at (%d, %d): got %08x, expected %08x", x, y, image.at(x, y), want);
        return text;
      }
    }
  }
  return "";
}

TEST(EndHintText, TheRowHintTakesThePagesBottomRowCentredAndNothingElse) {
  struct Case {
    const char* name;
    DisplayMode mode;
    int firstX, top, cellHeight;  // of the blank before the words
  };
  const std::string words = "Spielende: eine Taste beendet";
  // The 29 characters and two blanks make 31 cells: (80 - 31) / 2 = 24 cells from the left, or (40
  // - 31) / 2 = 4. The top is 24 rows down: 24 * 14 = 336, or 24 * 8 = 192.
  const Case cases[] = {
      {"640 x 350: row 25 of 80 columns", DisplayMode::Mode9, 24 * 8, 336, 14},
      {"320 x 200: row 25 of 40 columns, in the small glyphs", DisplayMode::Mode1, 4 * 8, 192, 8},
  };
  for (const Case& c : cases) {
    const Display d(c.mode);
    Image image(d.width(), d.height(), kPage);
    drawHintRow(d, words, kInk, kPaper, image.pixels.data(), image.width);
    const int cells = static_cast<int>(words.size()) + 2;
    const std::string difference = firstDifference(image, [&](int x, int y) {
      // No lower limit is needed, since the bottom row ends with the image: 336 + 14 = 350 and 192
      // + 8 = 200.
      if (y < c.top || x < c.firstX || x >= c.firstX + cells * 8) return kPage;
      const int cell = (x - c.firstX) / 8;
      if (cell == 0 || cell == cells - 1) return kPaper;
      return glyphPixel(words[static_cast<size_t>(cell - 1)], c.cellHeight, (x - c.firstX) % 8, y - c.top);
    });
    EXPECT_EQ(difference, "") << c.name;
  }
}

TEST(EndHintText, BandLinesAreCentredEachOnBlankCells) {
  const std::vector<std::string_view> lines{"ab", "abcd", "a"};
  Image image(4 * 8, 3 * 14, kPage);
  drawHintLines(lines, 4, kInk, kPaper, image.pixels.data(), image.width);
  // Line 0 and line 2 start in the second cell: (4 - 2) / 2 and (4 - 1) / 2.
  const int left[] = {1, 0, 1};
  const std::string difference = firstDifference(image, [&](int x, int y) {
    const std::string_view line = lines[static_cast<size_t>(y / 14)];
    // Counted from the line's first character, so cells left of it come out negative and must be
    // blank.
    const int cell = x / 8 - left[y / 14];
    if (cell < 0 || cell >= static_cast<int>(line.size())) return kPaper;
    return glyphPixel(line[static_cast<size_t>(cell)], 14, x % 8, y % 14);
  });
  EXPECT_EQ(difference, "");
}

}  // namespace
}  // namespace spiel
