#include "screen/text_grid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>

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

}  // namespace

void placeChar(PageWrite& write, int row, int column, uint8_t ch) {
  const Display& d = write.display();
  assert(row >= 1 && row <= kRows && column >= 1 && column <= d.columns() &&
         "a character is placed inside the grid");
  const uint8_t* glyph = glyphRows(ch, d.cellHeight());
  const uint64_t colour = repeatedByte(d.textColour());
  write.printCell(row, column, [&](int y) { return kExpandedGlyphRows[glyph[y]] & colour; }, ch);
}

void putChar(PageWrite& write, uint8_t ch) {
  if (write.display().cursor().column > write.display().columns()) lineEnd(write);
  const Cursor at = write.display().cursor();
  placeChar(write, at.row, at.column, ch);
  write.setCursor(Cursor{at.row, at.column + 1});
}

void lineEnd(PageWrite& write) {
  const Cursor at = write.display().cursor();
  if (at.row >= kTextAreaRows) {
    write.scrollTextArea();
    write.setCursor(Cursor{kTextAreaRows, 1});
  } else {
    write.setCursor(Cursor{at.row + 1, 1});
  }
}

void printKeptTogether(PageWrite& write, std::string_view text) {
  const Display& d = write.display();
  const int column = d.cursor().column;
  const auto room = static_cast<size_t>(std::max(0, d.columns() - column + 1));
  if (column != 1 && text.size() > room) lineEnd(write);
  printWrapping(write, text);
}

void printWrapping(PageWrite& write, std::string_view text) {
  for (char c : text) putChar(write, static_cast<uint8_t>(c));
}

}  // namespace spiel
