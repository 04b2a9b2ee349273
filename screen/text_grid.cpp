#include "screen/text_grid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>

#include "screen/byte_run.h"
#include "screen/font.h"

namespace spiel {
namespace {

// One glyph row of eight bits as the eight pixel bytes it sets, each 0xFF or 0,
// so that a cell row is one 8-byte store: printing is most of what the game draws.
constexpr std::array<uint64_t, 256> expandedGlyphRows() {
  std::array<uint64_t, 256> rows{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    for (unsigned x = 0; x < 8; ++x) {
      if (!(bits & (0x80u >> x))) continue;
      // Pixel x is the x-th byte in memory, whatever the byte order.
      const unsigned shift = std::endian::native == std::endian::little ? 8 * x : 8 * (7 - x);
      rows[bits] |= uint64_t{0xFF} << shift;
    }
  }
  return rows;
}
constexpr std::array<uint64_t, 256> kExpandedGlyphRows = expandedGlyphRows();
static_assert(kCellWidth == 8, "a glyph row is one byte of eight pixels");

// Whether the text area holds nothing a scroll could move: every pixel 0 and
// every cell record empty, so that scrolling it leaves it as it is.
bool textAreaBlank(const Display& d, size_t rowBytes) {
  const uint8_t* page = d.pixels.data();
  const auto cells = d.cells.begin();
  return allBytesAre(page, rowBytes * kTextAreaRows, 0) &&
         std::all_of(cells, cells + kMaxColumns * kTextAreaRows, [](CellChar c) { return c == CellChar{}; });
}

void scrollTextArea(Display& d) {
  const size_t rowBytes = static_cast<size_t>(d.width) * d.cellHeight;
  ++d.scrolls;
  if (textAreaBlank(d, rowBytes)) return;
  uint8_t* page = d.pixels.data();
  std::memmove(page, page + rowBytes, rowBytes * (kTextAreaRows - 1));
  std::memset(page + rowBytes * (kTextAreaRows - 1), 0, rowBytes);
  auto& cells = d.cells;
  std::copy(cells.begin() + kMaxColumns, cells.begin() + kMaxColumns * kTextAreaRows, cells.begin());
  std::fill(cells.begin() + kMaxColumns * (kTextAreaRows - 1), cells.begin() + kMaxColumns * kTextAreaRows,
            CellChar{});
  ++d.pixelGeneration;
  ++d.cellGeneration;
  d.stampAllPixels();
}

}  // namespace

void placeChar(Display& d, int row, int column, uint8_t ch) {
  assert(row >= 1 && row <= kRows && column >= 1 && column <= d.columns &&
         "a character is placed inside the grid");
  const int h = d.cellHeight;
  const int x0 = (column - 1) * kCellWidth;
  const int y0 = (row - 1) * h;
  const uint8_t* glyph = h == 8 ? kGlyphs8x8[ch].data() : kGlyphs8x14[ch].data();
  const uint64_t colour = uint64_t{0x0101010101010101} * d.textColour;
  uint8_t* line = d.pixels.data() + static_cast<size_t>(y0) * d.width + x0;
  // Printing the character a cell already shows is common (a hint printed
  // again on its row); comparing while storing keeps the page's version.
  uint64_t differs = 0;
  for (int y = 0; y < h; ++y, line += d.width) {
    const uint64_t pixels = kExpandedGlyphRows[glyph[y]] & colour;
    uint64_t was;
    std::memcpy(&was, line, sizeof was);
    differs |= was ^ pixels;
    std::memcpy(line, &pixels, sizeof pixels);
  }
  if (differs != 0) {
    d.stampPixels(row, column);
    ++d.pixelGeneration;
  }
  CellChar& cell = d.cell(row, column);
  if (cell != CellChar{ch, true}) {
    cell = CellChar{ch, true};
    ++d.cellGeneration;
  }
}

void putChar(Display& d, uint8_t ch) {
  if (d.cursor.column > d.columns) lineEnd(d);
  placeChar(d, d.cursor.row, d.cursor.column, ch);
  ++d.cursor.column;
}

void lineEnd(Display& d) {
  if (d.cursor.row >= kTextAreaRows) {
    scrollTextArea(d);
    d.cursor = Cursor{kTextAreaRows, 1};
  } else {
    d.cursor = Cursor{d.cursor.row + 1, 1};
  }
}

void printKeptTogether(Display& d, std::string_view text) {
  const int column = d.cursor.column;
  const auto room = static_cast<size_t>(std::max(0, d.columns - column + 1));
  if (column != 1 && text.size() > room) lineEnd(d);
  printWrapping(d, text);
}

void printWrapping(Display& d, std::string_view text) {
  for (char c : text) putChar(d, static_cast<uint8_t>(c));
}

}  // namespace spiel
