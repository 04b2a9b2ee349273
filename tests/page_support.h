// Pages built by hand for tests, through the page's own writer: each call is
// one write, so the page's versions and stamps move as a Screen's would.
#pragma once

#include <cstdint>
#include <string_view>

#include "screen/page_write.h"
#include "screen/text_grid.h"

namespace spiel::testing {

// Every pixel of the rectangle with corners (x0, y0) and (x1, y1).
inline void fillRect(Display& d, int x0, int y0, int x1, int y1, uint8_t colour) {
  PageWrite write(d);
  for (int y = y0; y <= y1; ++y) write.fillRun(y, x0, x1, colour);
}

inline void setPixel(Display& d, int x, int y, uint8_t colour) { PageWrite(d).setPixel(x, y, colour); }

// Code page 437 text placed cell by cell from (row, column) on; the cursor stays.
inline void printAt(Display& d, int row, int column, std::string_view cp437) {
  PageWrite write(d);
  for (char c : cp437) placeChar(write, row, column++, static_cast<uint8_t>(c));
}

// A character printed and then drawn over: its cell no longer shows it.
inline void printAndDrawOver(Display& d, int row, int column, uint8_t ch) {
  const char c = static_cast<char>(ch);
  printAt(d, row, column, std::string_view(&c, 1));
  const int x = (column - 1) * kCellWidth, y = (row - 1) * d.cellHeight();
  setPixel(d, x, y, d.pixel(x, y));
}

inline void setPaletteEntry(Display& d, int colourNumber, uint8_t egaColour) {
  PageWrite(d).setPaletteEntry(colourNumber, egaColour);
}

// A page of its own size in the grid of `mode`, cleared: for the drawing
// rules, which hold on any page.
inline Display pageOfSize(int width, int height, DisplayMode mode = DisplayMode::Mode9, uint8_t maxColour = 15) {
  Display d(mode);
  PageLayout layout = d.layout();
  layout.width = width;
  layout.height = height;
  layout.maxColour = maxColour;
  PageWrite(d).setLayout(layout);
  return d;
}

}  // namespace spiel::testing
