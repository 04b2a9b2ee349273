/*
 * Changes a Display's pixels, cell records, palette and layout as one write, and raises the
 * matching version numbers when the write ends. The drawing methods compare the old pixels with
 * the new ones first and stamp the cells that will differ, and only then overwrite them; the other
 * way round no difference would be left to find. Cells already stamped in this write are not
 * compared again. The destructor publishes the versions, so a reader that goes by them learns of
 * the changes only once the PageWrite is gone.
 */
#include "screen/page_write.h"

#include <algorithm>
#include <cstring>

#include "screen/byte_run.h"

namespace spiel {
namespace {

// Whether any of the n (at most eight) pixels from p on is not `colour`.
bool chunkDiffers(const uint8_t* p, int n, uint8_t colour) {
  // A whole cell is compared as one 8-byte word, copied out because p need not be aligned. A
  // narrower piece must not be read this way, as the word would reach past its n pixels.
  if (n == kCellWidth) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word != repeatedByte(colour);
  }
  return !allBytesAre(p, static_cast<size_t>(n), colour);
}

// Whether the n pixels from a and from b differ.
bool chunksDiffer(const uint8_t* a, const uint8_t* b, int n) {
  return std::memcmp(a, b, static_cast<size_t>(n)) != 0;
}

}  // namespace

// The number for this write's pixels is fixed here as the current version plus one. That holds
// only while no second write is open on the same display, hence the flag.
PageWrite::PageWrite(Display& display) : d_(display), pending_(display.pixelVersion_ + 1) {
  assert(!d_.writing_ && "one write of a page at a time");
  d_.writing_ = true;
}

// Each version rises by at most one however many calls were made. Palette and layout are compared
// with their state before the first change, so an entry set to another colour and back again
// raises nothing.
PageWrite::~PageWrite() {
  if (pixelsChanged_) d_.pixelVersion_ = pending_;
  if (cellsChanged_) ++d_.cellVersion_;
  if (paletteBefore_ && d_.palette_ != *paletteBefore_) ++d_.paletteVersion_;
  if (layoutBefore_ && d_.layout_ != *layoutBefore_) ++d_.layoutVersion_;
  d_.writing_ = false;
}

// Both ends belong to the run. With cells 8 pixels wide, a run from 5 to 17 touches columns 1 to
// 3, but only pixels 5 to 7 of the first and 16 to 17 of the third are compared, since the rest
// keep their colour.
void PageWrite::fillRun(int y, int x1, int x2, uint8_t colour) {
  const int width = d_.layout_.width;
  assert(y >= 0 && y < d_.layout_.height && x1 >= 0 && x1 <= x2 && x2 < width && "a run on the page");
  uint8_t* line = d_.pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
  const int row = cellRowOf(y);
  const int first = x1 / kCellWidth + 1;
  const int last = x2 / kCellWidth + 1;
  const auto count = static_cast<size_t>(x2 - x1 + 1);
  // The cell loop is skipped when this range is known to be stamped or the run already has the
  // colour. Runs stacked within one cell row, as in a filled box, thus pay for the comparison
  // mostly once.
  if (!stampedRange_.holds(row, first, last) && !allBytesAre(line + x1, count, colour)) {
    bool allStamped = true;
    for (int column = first; column <= last; ++column) {
      const size_t cell = Display::cellIndex(row, column);
      if (stamped(cell)) continue;
      const int from = std::max(x1, (column - 1) * kCellWidth);
      const int to = std::min(x2, column * kCellWidth - 1);
      if (chunkDiffers(line + from, to - from + 1, colour)) {
        stamp(cell);
      } else {
        allStamped = false;
      }
    }
    // Remembered only when every cell is stamped. A cell that already had the colour in this pixel
    // row may still change in the next one and must be looked at again.
    if (allStamped) stampedRange_ = {row, first, last};
  }
  // Wiping does not depend on the pixels: it also happens where the run changes none of them, once
  // for a remembered range.
  if (!wipedRange_.holds(row, first, last)) {
    wipeCells(row, first, last);
    wipedRange_ = {row, first, last};
  }
  std::fill(line + x1, line + x2 + 1, colour);
}

// Stamps each cell that has a pixel other than `colour` within the given pixel rows. It must run
// before those rows are overwritten, and count must be at least 1, because the last cell row is
// taken from y + count - 1.
void PageWrite::stampCellsNotAll(int y, int count, uint8_t colour, bool wipeThem) {
  const auto width = static_cast<size_t>(d_.layout_.width);
  const uint8_t* page = d_.pixels_.data();
  const int h = d_.layout_.cellHeight;
  const int columns = cellColumns();
  const uint64_t pattern = repeatedByte(colour);
  const int whole = static_cast<int>(width) / kCellWidth;  // the cells not cut by the page's edge
  for (int row = cellRowOf(y); row <= cellRowOf(y + count - 1); ++row) {
    // Clips the cell row to the rows being written; bottom is exclusive. With cells 14 high, y =
    // 10 and count = 10 give rows 10 to 13 in the first cell row and 14 to 19 in the second.
    const int top = std::max(y, (row - 1) * h);
    const int bottom = std::min(y + count, row * h);
    if (wipeThem) wipeCells(row, 1, columns);
    // Where the write changes every cell of the row, their first pixel rows
    // tell it at once: a loop without branches.
    const uint8_t* line = page + static_cast<size_t>(top) * width;
    uint64_t someCellKeeps = 0;  // 1 once the first pixel row of a cell holds only `colour`
    for (int c = 0; c < whole; ++c) {
      uint64_t word;
      std::memcpy(&word, line + c * kCellWidth, sizeof word);
      const uint64_t x = word ^ pattern;
      // For any x but 0, either x or its negative has the top bit set, so the inverted top bit is
      // 1 only for x = 0, a cell whose eight pixels all have the colour.
      someCellKeeps |= ~(x | (0 - x)) >> 63;
    }
    // A cell cut by the page's edge was not read by the loop above, so the shortcut holds only if
    // there is none.
    if (someCellKeeps == 0 && whole == columns) {
      stampCells(row, 1, columns);
      continue;
    }
    // Eight cells at a time down the rows, their differences kept in
    // registers: a loop without branches, which the compiler turns into
    // vector instructions.
    constexpr int kGroup = 8;
    int c = 0;
    for (; c + kGroup <= whole; c += kGroup) {
      // Gathers the differences of each cell over its pixel rows; an entry stays 0 only if every
      // pixel read had the colour.
      std::array<uint64_t, kGroup> differs{};
      const uint8_t* pixel = page + static_cast<size_t>(top) * width + static_cast<size_t>(c * kCellWidth);
      for (int py = top; py < bottom; ++py, pixel += width) {
        for (int k = 0; k < kGroup; ++k) {
          uint64_t word;
          std::memcpy(&word, pixel + k * kCellWidth, sizeof word);
          differs[static_cast<size_t>(k)] |= word ^ pattern;
        }
        // Eight cells that all change show it in their first pixel row.
        if (py == top && std::find(differs.begin(), differs.end(), uint64_t{0}) == differs.end()) break;
      }
      for (int k = 0; k < kGroup; ++k) {
        if (differs[static_cast<size_t>(k)] != 0) stamp(Display::cellIndex(row, c + k + 1));
      }
    }
    // Takes what the groups left over: up to seven whole cells and one cut by the edge. On a page
    // 90 pixels wide, cell 12 starts at x = 88 and only 2 pixels are compared.
    for (int column = c + 1; column <= columns; ++column) {
      const auto x = static_cast<size_t>((column - 1) * kCellWidth);
      const auto n = static_cast<int>(std::min<size_t>(kCellWidth, width - x));
      const uint8_t* pixel = page + static_cast<size_t>(top) * width + x;
      for (int py = top; py < bottom; ++py, pixel += width) {
        if (chunkDiffers(pixel, n, colour)) {
          stamp(Display::cellIndex(row, column));
          break;
        }
      }
    }
  }
}

void PageWrite::fillRows(int y, int count, uint8_t colour) {
  assert(y >= 0 && count >= 0 && y + count <= d_.layout_.height && "rows of the page");
  // An empty fill has no last row, so it must leave before the cell rows are worked out.
  if (count == 0) return;
  stampCellsNotAll(y, count, colour, true);
  const auto width = static_cast<size_t>(d_.layout_.width);
  uint8_t* first = d_.pixels_.data() + static_cast<size_t>(y) * width;
  std::fill(first, first + static_cast<size_t>(count) * width, colour);
}

void PageWrite::clear() {
  // The records are not wiped row by row here, as all of them are emptied together below.
  stampCellsNotAll(0, d_.layout_.height, 0, false);
  // Beyond the page the bytes show nowhere; they are cleared all the same,
  // so that a later, larger layout starts from an empty page as well.
  std::fill(d_.pixels_.begin(), d_.pixels_.end(), uint8_t{0});
  auto& cells = d_.cells_;
  // Records that are all empty already are left alone, so clearing an empty page does not raise
  // the cell version.
  if (std::any_of(cells.begin(), cells.end(), [](CellChar c) { return c != CellChar{}; })) {
    cells.fill(CellChar{});
    cellsChanged_ = true;
  }
  forgetRanges();
}

void PageWrite::scrollTextArea() {
  const int width = d_.layout_.width;
  const int h = d_.layout_.cellHeight;
  assert(kTextAreaRows * h <= d_.layout_.height && "the text area lies on the page");
  // Counts each scroll, also one that changes no pixel, which the versions would not show.
  ++d_.scrolls_;
  const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(h);
  uint8_t* page = d_.pixels_.data();
  // Each cell of rows 1..23 takes the pixels of the cell below, row 24's become 0.
  const int columns = cellColumns();
  // Compares each cell with the one below while both still hold their old pixels, so this must
  // come before the move. Scrolling an area of one colour 0 stamps nothing.
  for (int row = 1; row <= kTextAreaRows; ++row) {
    const uint8_t* band = page + static_cast<size_t>(row - 1) * rowBytes;
    for (int column = 1; column <= columns; ++column) {
      const size_t cell = Display::cellIndex(row, column);
      if (stamped(cell)) continue;
      const int x = (column - 1) * kCellWidth;
      const int n = std::min(kCellWidth, width - x);
      for (int py = 0; py < h; ++py) {
        const uint8_t* now = band + static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(x);
        const bool changes = row < kTextAreaRows ? chunksDiffer(now, now + rowBytes, n) : chunkDiffers(now, n, 0);
        if (changes) {
          stamp(cell);
          break;
        }
      }
    }
  }
  // Source and destination overlap by 22 rows, which memmove allows and memcpy does not.
  std::memmove(page, page + rowBytes, rowBytes * (kTextAreaRows - 1));
  std::memset(page + rowBytes * (kTextAreaRows - 1), 0, rowBytes);

  // Each record of rows 1..23 takes the one below, row 24's are emptied.
  auto& cells = d_.cells_;
  // Records lie kMaxColumns apart whatever the layout's own number of columns, so the whole stored
  // row moves.
  const auto rowStart = [&](int row) { return cells.begin() + static_cast<ptrdiff_t>(row - 1) * kMaxColumns; };
  // False only if rows 1 to 23 equal the rows below them and row 24 is empty, which together means
  // that all 24 are empty.
  const bool moves = !std::equal(rowStart(1), rowStart(kTextAreaRows), rowStart(2)) ||
                     std::any_of(rowStart(kTextAreaRows), rowStart(kTextAreaRows + 1),
                                 [](CellChar c) { return c != CellChar{}; });
  if (moves) {
    // Copying forwards is right for this overlap, since the destination starts before the source.
    std::copy(rowStart(2), rowStart(kTextAreaRows + 1), rowStart(1));
    std::fill(rowStart(kTextAreaRows), rowStart(kTextAreaRows + 1), CellChar{});
    cellsChanged_ = true;
  }
  forgetRanges();
}

void PageWrite::setPaletteEntry(int colourNumber, uint8_t egaColour) {
  assert(colourNumber >= 0 && colourNumber < 16 && "one of the sixteen colour numbers");
  // Only the first change in a write takes the copy; taking it again would lose the state that the
  // destructor compares with.
  if (!paletteBefore_) paletteBefore_ = d_.palette_;
  d_.palette_[static_cast<size_t>(colourNumber)] = egaColour;
}

// Moves and clears no pixels: the stored bytes stay as they are and are read with the new width
// from now on. A caller that wants an empty page has to clear it as well.
void PageWrite::setLayout(const PageLayout& layout) {
  assert(layout.width >= 1 && layout.width <= kMaxPageWidth && layout.height >= 1 &&
         layout.height <= kMaxPageHeight && layout.columns >= 1 && layout.columns <= kMaxColumns &&
         layout.cellHeight >= 1 && layout.cellHeight <= kMaxCellHeight && "a layout the page can hold");
  if (!layoutBefore_) layoutBefore_ = d_.layout_;
  d_.layout_ = layout;
  // The remembered ranges are cell rows and columns, which cover other pixels once the width or
  // cell height differs.
  forgetRanges();
}

// Replaces layout and palette together but leaves the page's contents. Entries set earlier in the
// same write are lost, as the whole palette is overwritten.
void PageWrite::setMode(DisplayMode mode) {
  setLayout(modeLayout(mode));
  if (!paletteBefore_) paletteBefore_ = d_.palette_;
  d_.palette_ = modePalette(mode);
}

}  // namespace spiel
