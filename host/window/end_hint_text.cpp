/*
 * Paints the end hint's words into a caller's 32-bit image, each pixel of a drawn cell becoming
 * either ink or paper. Both entry points work out where the text starts and hand that address to
 * drawText, which moves one cell on per character and lets drawGlyph turn the font's bits into
 * pixels. Pitch counts pixels, not bytes, and the caller must supply an image large enough for the
 * text.
 */
#include "host/window/end_hint_text.h"

#include <cassert>
#include <cstddef>

#include "host/window/end_hint_place.h"
#include "screen/font.h"

namespace spiel {
namespace {

// One glyph of `height` rows (bit 7 the leftmost pixel) with its top left at `cell`.
void drawGlyph(const uint8_t* rows, int height, uint32_t ink, uint32_t paper, uint32_t* cell, int pitch) {
  for (int y = 0; y < height; ++y) {
    uint32_t* line = cell + static_cast<ptrdiff_t>(y) * pitch;
    // Column 0 tests bit 0x80 and column 7 bit 0x01. Clear bits are painted as well, so the old
    // image does not show through.
    for (int x = 0; x < kCellWidth; ++x) line[x] = (rows[y] & (0x80 >> x)) != 0 ? ink : paper;
  }
}

// `text` in cells of `height` rows from `start` on, one cell after another.
void drawText(std::string_view text, int height, uint32_t ink, uint32_t paper, uint32_t* start, int pitch) {
  for (size_t i = 0; i < text.size(); ++i) {
    // A plain char may be signed; without the cast a code above 127 would turn negative.
    const auto ch = static_cast<uint8_t>(text[i]);
    const uint8_t* rows = glyphRows(ch, height);
    drawGlyph(rows, height, ink, paper, start + static_cast<ptrdiff_t>(i) * kCellWidth, pitch);
  }
}

}  // namespace

void drawHintLines(const std::vector<std::string_view>& lines, int columns, uint32_t ink, uint32_t paper,
                   uint32_t* out, int pitch) {
  constexpr int kHeight = kHintGlyph.height;
  static_assert(kHintGlyph.width == kCellWidth, "the hint's glyphs are the page's");
  assert(columns * kCellWidth <= pitch && "an image row must hold the longest line");
  for (size_t n = 0; n < lines.size(); ++n) {
    uint32_t* row = out + static_cast<ptrdiff_t>(n) * kHeight * pitch;
    const auto length = static_cast<int>(lines[n].size());
    assert(length <= columns && "a line must fit the block");
    // An odd spare cell falls to the right: 1 character in 4 columns gets 1 blank before it and 2
    // after.
    const int left = (columns - length) / 2;
    // The cells around a shorter line are blank.
    for (int y = 0; y < kHeight; ++y) {
      uint32_t* line = row + static_cast<ptrdiff_t>(y) * pitch;
      for (int x = 0; x < columns * kCellWidth; ++x) line[x] = paper;
    }
    drawText(lines[n], kHeight, ink, paper, row + left * kCellWidth, pitch);
  }
}

void drawHintRow(const Display& d, std::string_view words, uint32_t ink, uint32_t paper, uint32_t* out, int pitch) {
  // The two extra cells are the blanks at the ends: 29 characters take 31 cells, which on 80
  // columns start at (80 - 31) / 2 = 24.
  const auto cells = static_cast<int>(words.size()) + 2;
  assert(cells <= d.columns() && "the hint must fit the page's row");
  assert(d.cellHeight() * kRows <= d.height() && "the bottom row must lie on the page");
  const int column = (d.columns() - cells) / 2;
  uint32_t* start = out + static_cast<ptrdiff_t>(kRows - 1) * d.cellHeight() * pitch + column * kCellWidth;
  drawText(" ", d.cellHeight(), ink, paper, start, pitch);
  drawText(words, d.cellHeight(), ink, paper, start + kCellWidth, pitch);
  drawText(" ", d.cellHeight(), ink, paper, start + (cells - 1) * kCellWidth, pitch);
}

}  // namespace spiel
