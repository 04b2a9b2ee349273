// One write of a Display: the only way its pixels, character record, palette
// and layout change. Each pixel store stamps the cells whose pixels it really
// changes with the pixel version this write moves the page to, and the end of
// the write moves each version that its part really changed, once, however
// many stores it made. So a host never needs to guess what a write touched.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <optional>

#include "screen/display.h"

namespace spiel {

class PageWrite {
 public:
  explicit PageWrite(Display& display);
  ~PageWrite();
  PageWrite(const PageWrite&) = delete;
  PageWrite& operator=(const PageWrite&) = delete;

  const Display& display() const { return d_; }

  // Pixels, inside the page. Every pixel stored, changed or not, removes the
  // character record of its cell: the character no longer shows there.
  void setPixel(int x, int y, uint8_t colour) {
    assert(x >= 0 && y >= 0 && x < d_.layout_.width && y < d_.layout_.height && "a pixel on the page");
    uint8_t& pixel = d_.pixels_[static_cast<size_t>(y) * d_.layout_.width + static_cast<size_t>(x)];
    const size_t cell = Display::cellIndex(cellRowOf(y), x / kCellWidth + 1);
    if (pixel != colour) {
      pixel = colour;
      stamp(cell);
    }
    wipe(cell);
  }
  // Pixels x1..x2 of row y.
  void fillRun(int y, int x1, int x2, uint8_t colour);
  // Every pixel of the rows y..y + count - 1.
  void fillRows(int y, int count, uint8_t colour);
  // Every pixel to colour 0 and every cell's record emptied.
  void clear();

  // Text. A printed character: the cell's pixels and its record. rowPixels(y)
  // gives the eight pixels of the cell's pixel row y as one word, the
  // leftmost in the lowest byte of memory. Inline: printing is most of what
  // the game writes.
  template <typename RowPixels>
  void printCell(int row, int column, RowPixels&& rowPixels, uint8_t ch);
  // Rows 2..24 of the text area move up a row, pixels and records, and row 24
  // is cleared.
  void scrollTextArea();

  // The palette and the layout; the pixels stay as they are.
  void setPaletteEntry(int colourNumber, uint8_t egaColour);
  void setLayout(const PageLayout& layout);
  // The mode's layout and default palette.
  void setMode(DisplayMode mode);

  void setCursor(Cursor cursor) { d_.setCursor(cursor); }

  // The text row of pixel row y. The two cell heights are written out so that
  // the division becomes a multiplication; every pixel stored needs it.
  int cellRowOf(int y) const {
    switch (d_.layout_.cellHeight) {
      case 14: return y / 14 + 1;
      case 8: return y / 8 + 1;
      default: return y / d_.layout_.cellHeight + 1;
    }
  }

 private:
  void stamp(size_t cell) {
    d_.stamps_[cell] = pending_;
    pixelsChanged_ = true;
  }
  bool stamped(size_t cell) const { return d_.stamps_[cell] == pending_; }
  void wipe(size_t cell) {
    bool& shows = d_.cells_[cell].shows;
    cellsChanged_ |= shows;
    shows = false;
  }
  // Cells first..last of one text row; the flag is kept in a local meanwhile,
  // as each store to a record might otherwise be taken to change it.
  void wipeCells(int row, int first, int last) {
    bool showed = false;
    for (size_t cell = Display::cellIndex(row, first); cell <= Display::cellIndex(row, last); ++cell) {
      showed |= d_.cells_[cell].shows;
      d_.cells_[cell].shows = false;
    }
    cellsChanged_ |= showed;
  }
  void stampCells(int row, int first, int last) {
    std::fill(d_.stamps_.begin() + static_cast<ptrdiff_t>(Display::cellIndex(row, first)),
              d_.stamps_.begin() + static_cast<ptrdiff_t>(Display::cellIndex(row, last)) + 1, pending_);
    pixelsChanged_ = true;
  }
  // Stamps each cell whose pixels in rows y..y + count - 1 are not all
  // `colour`, and wipes the cells of those rows if asked.
  void stampCellsNotAll(int y, int count, uint8_t colour, bool wipeThem);
  // The cells of the page's width: the last one may be cut by the page's edge.
  int cellColumns() const { return (d_.layout_.width + kCellWidth - 1) / kCellWidth; }
  // Forgets which cells are known stamped and wiped, once records or their places move.
  void forgetRanges() {
    stampedRange_ = {};
    wipedRange_ = {};
  }

  // Cells first..last of one text row, known to hold a property in this write.
  struct CellRange {
    int row = 0, first = 0, last = -1;
    bool holds(int r, int a, int b) const { return r == row && a >= first && b <= last; }
  };

  Display& d_;
  const uint64_t pending_;  // the pixel version this write moves the page to
  // The palette and the layout as they were, kept once this write sets them:
  // setting the ones the page has is no change.
  std::optional<PageLayout> layoutBefore_;
  std::optional<Palette> paletteBefore_;
  bool pixelsChanged_ = false;
  bool cellsChanged_ = false;
  // A fill stores run after run over the same cells of a text row: once they
  // are stamped and wiped, the next runs there need neither a comparison nor a wipe.
  CellRange stampedRange_;
  CellRange wipedRange_;
};

template <typename RowPixels>
void PageWrite::printCell(int row, int column, RowPixels&& rowPixels, uint8_t ch) {
  const int h = d_.layout_.cellHeight;
  const int width = d_.layout_.width;
  assert(row >= 1 && column >= 1 && row * h <= d_.layout_.height && column * kCellWidth <= width &&
         h <= kMaxCellHeight && "a character cell on the page");
  uint8_t* line = d_.pixels_.data() + static_cast<size_t>((row - 1) * h) * static_cast<size_t>(width) +
                  static_cast<size_t>((column - 1) * kCellWidth);
  // Printing the character a cell already shows is common (a hint printed
  // again on its row); comparing while storing keeps the page's version.
  uint64_t differs = 0;
  for (int y = 0; y < h; ++y, line += width) {
    const uint64_t pixels = rowPixels(y);
    uint64_t was;
    std::memcpy(&was, line, sizeof was);
    differs |= was ^ pixels;
    std::memcpy(line, &pixels, sizeof pixels);
  }
  const size_t cell = Display::cellIndex(row, column);
  if (differs != 0) stamp(cell);
  CellChar& record = d_.cells_[cell];
  if (record != CellChar{ch, true}) {
    record = CellChar{ch, true};
    cellsChanged_ = true;
  }
  if (wipedRange_.row == row) wipedRange_ = {};  // this cell may show again
}

}  // namespace spiel
