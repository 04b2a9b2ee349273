#include "host/calm_picture.h"

#include <algorithm>
#include <cstring>

#include "screen/page_write.h"

namespace spiel {
namespace {

// The eight pixels from (x, y) on, as a printed cell takes its pixel rows.
uint64_t eightPixels(const Display& d, int x, int y) {
  uint64_t pixels;
  std::memcpy(&pixels, d.row(y) + x, sizeof pixels);
  return pixels;
}

}  // namespace

const Display& CalmPicture::shown(const Display& page, int64_t now) {
  const size_t pixels = page.pixels().size();
  if (!valid_) {
    // The first picture is the page itself, with its versions: a host that
    // showed the page has nothing new to draw.
    shown_ = page;
    changedAt_.assign(pixels, now - kLeastNsBetweenChanges);
    due_.reset();
    valid_ = true;
    return shown_;
  }
  // Another mode, size or palette is a new picture, shown as it is; every
  // pixel of it changed now.
  const bool fresh = shown_.layout() != page.layout() || shown_.palette() != page.palette();
  if (fresh) changedAt_.assign(pixels, now);
  due_.reset();
  {
    PageWrite write(shown_);
    if (fresh) {
      // A new layout starts from an empty page, as a switch of modes does,
      // so that no record of the old grid stays beyond the new one.
      if (shown_.layout() != page.layout()) {
        write.setLayout(page.layout());
        write.clear();
      }
      for (int colour = 0; colour < 16; ++colour) {
        write.setPaletteEntry(colour, page.palette()[static_cast<size_t>(colour)]);
      }
    }
    const int h = page.cellHeight();
    for (int row = 1; (row - 1) * h < page.height(); ++row) {
      for (int column = 1; (column - 1) * kCellWidth < page.width(); ++column) {
        takeCell(write, page, row, column, now, fresh);
      }
    }
  }
  // Beside the pixels everything is the page's own.
  shown_.setCursor(page.cursor());
  shown_.setTyping(page.typing(), page.insertMode());
  shown_.setTyped(page.typed());
  return shown_;
}

void CalmPicture::takeCell(PageWrite& write, const Display& page, int row, int column, int64_t now, bool fresh) {
  const int x0 = (column - 1) * kCellWidth;
  const int y0 = (row - 1) * page.cellHeight();
  const int x1 = std::min(x0 + kCellWidth, page.width());
  const int y1 = std::min(y0 + page.cellHeight(), page.height());
  const auto width = static_cast<size_t>(page.width());
  const CellChar text = page.cell(row, column);
  bool differs = false;
  for (int y = y0; y < y1; ++y) {
    const uint8_t* want = page.row(y);
    const uint8_t* have = shown_.row(y);
    if (std::memcmp(want + x0, have + x0, static_cast<size_t>(x1 - x0)) == 0) continue;
    for (int x = x0; x < x1; ++x) {
      if (have[x] == want[x]) continue;
      int64_t& changedAt = changedAt_[static_cast<size_t>(y) * width + static_cast<size_t>(x)];
      const int64_t may = changedAt + kLeastNsBetweenChanges;
      if (!fresh && !text.shows && now < may) {
        due_ = due_ ? std::min(*due_, may) : may;
        continue;
      }
      differs = true;
      changedAt = now;
      if (!text.shows) write.setPixel(x, y, want[x]);
    }
  }
  if (text.shows) {
    // A cell that shows a character takes the page's pixels and record at once.
    if (differs || shown_.cell(row, column) != text) {
      write.printCell(row, column, [&](int y) { return eightPixels(page, x0, y0 + y); }, text.ch);
    }
  } else if (shown_.cell(row, column).shows) {
    // The character is gone from the page: storing a pixel as it is wipes its record.
    write.setPixel(x0, y0, shown_.pixel(x0, y0));
  }
}

}  // namespace spiel
