#include "screen/primitives.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <utility>

#include "screen/byte_run.h"

namespace spiel {
namespace {

// Far outside any page, yet small enough that line and circle arithmetic on
// clamped values cannot overflow.
constexpr int32_t kCoordinateLimit = 1 << 16;
constexpr int32_t kMaxRadius = 32767;

// Ratio of the vertical to the horizontal radius of a circle, in 256ths.
int32_t aspectFactor(const Display& d) { return d.mode == DisplayMode::Mode1 ? 213 : 187; }

// The colour a colour argument draws in, or nothing for a negative one.
bool drawnColour(const Display& d, int colour, uint8_t& drawn) {
  if (colour < 0) return false;
  drawn = static_cast<uint8_t>(std::min(colour, static_cast<int>(d.maxColour)));
  return true;
}

bool onPage(const Display& d, int32_t x, int32_t y) {
  return x >= 0 && y >= 0 && x < d.width && y < d.height;
}

// The text row of pixel row y. The two cell heights are written out so that
// the division becomes a multiplication; every pixel set needs it.
int cellRowOf(const Display& d, int y) {
  switch (d.cellHeight) {
    case 14: return y / 14 + 1;
    case 8: return y / 8 + 1;
    default: return y / d.cellHeight + 1;
  }
}

// Sets single pixels, each wiping the character record of its cell.
class Plotter {
 public:
  Plotter(Display& d, uint8_t colour) : d_(d), colour_(colour) {}
  Plotter(const Plotter&) = delete;
  Plotter& operator=(const Plotter&) = delete;
  ~Plotter() {
    if (pixelsChanged_) ++d_.pixelGeneration;
    if (cellsChanged_) ++d_.cellGeneration;
  }

  void set(int64_t x, int64_t y) {
    if (x < 0 || y < 0 || x >= d_.width || y >= d_.height) return;
    const auto px = static_cast<int>(x);
    const auto py = static_cast<int>(y);
    uint8_t& pixel = d_.pixels[static_cast<size_t>(py) * d_.width + px];
    const int row = cellRowOf(d_, py);
    const int column = px / kCellWidth + 1;
    if (pixel != colour_) {
      pixelsChanged_ = true;
      d_.stampPixels(row, column);
    }
    pixel = colour_;
    bool& shows = d_.cell(row, column).shows;
    cellsChanged_ |= shows;
    shows = false;
  }

  int width() const { return d_.width; }
  int height() const { return d_.height; }

 private:
  Display& d_;
  uint8_t colour_;
  bool pixelsChanged_ = false;
  bool cellsChanged_ = false;
};

// The indices i in [0, last] for which start + sign * i lies in [0, size).
std::pair<int64_t, int64_t> visibleSteps(int64_t start, int64_t sign, int64_t last, int64_t size) {
  if (sign > 0) return {std::max<int64_t>(0, -start), std::min(last, size - 1 - start)};
  return {std::max<int64_t>(0, start - (size - 1)), std::min(last, start)};
}

// Steps along the major axis from index `from` to `to`, the minor coordinate
// moving on once the true line is a quarter pixel past it: minor(i) =
// floor((4 i minor + 3 major) / (4 major)), kept incrementally by its remainder.
template <typename Set>
void walkLine(int64_t major, int64_t minor, int64_t from, int64_t to, Set&& set) {
  if (from > to) return;
  const int64_t numerator = 4 * from * minor + 3 * major;
  int64_t m = numerator / (4 * major);
  // e >= 0 exactly when the next step also moves the minor coordinate.
  int64_t e = numerator - 4 * major * m + 4 * minor - 4 * major;
  for (int64_t i = from; i <= to; ++i) {
    set(i, m);
    if (e >= 0) {
      ++m;
      e += 4 * (minor - major);
    } else {
      e += 4 * minor;
    }
  }
}

void plotLine(Plotter& plot, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int64_t dx = x2 - x1;
  const int64_t dy = y2 - y1;
  const int64_t a = dy < 0 ? -dy : dy;
  const int64_t s = dy < 0 ? -1 : 1;
  if (dx == 0) {
    const auto [from, to] = visibleSteps(y1, s, a, plot.height());
    for (int64_t i = from; i <= to; ++i) plot.set(x1, y1 + s * i);
  } else if (a < dx) {
    const auto [from, to] = visibleSteps(x1, 1, dx, plot.width());
    walkLine(dx, a, from, to, [&](int64_t i, int64_t m) { plot.set(x1 + i, y1 + s * m); });
  } else {
    const auto [from, to] = visibleSteps(y1, s, a, plot.height());
    walkLine(a, dx, from, to, [&](int64_t i, int64_t m) { plot.set(x1 + m, y1 + s * i); });
  }
}

// --- flood fill ---------------------------------------------------------

// A segment to explore: row y, columns x1..x2, and whether the filled run it
// was found beside lies above (down = true) or below it.
constexpr int kFieldBits = 10;
constexpr uint32_t kFieldMask = (1u << kFieldBits) - 1;

uint32_t packSegment(int y, int x1, int x2, bool down) {
  return static_cast<uint32_t>(y) | static_cast<uint32_t>(x1) << kFieldBits |
         static_cast<uint32_t>(x2) << (2 * kFieldBits) | (down ? 1u : 0u) << (3 * kFieldBits);
}

struct Segment {
  int y, x1, x2;
  bool down;
};

Segment unpackSegment(uint32_t e) {
  return {static_cast<int>(e & kFieldMask), static_cast<int>((e >> kFieldBits) & kFieldMask),
          static_cast<int>((e >> (2 * kFieldBits)) & kFieldMask), ((e >> (3 * kFieldBits)) & 1u) != 0};
}

// First index in [from, to) holding `b`, or `to`.
int findByte(const uint8_t* row, int from, int to, uint8_t b) {
  if (from >= to) return to;
  const void* hit = std::memchr(row + from, b, static_cast<size_t>(to - from));
  return hit ? static_cast<int>(static_cast<const uint8_t*>(hit) - row) : to;
}

// First index in [from, to) not holding `b`, or `to`; eight bytes at a time.
int findOtherByte(const uint8_t* row, int from, int to, uint8_t b) {
  int i = from;
  if constexpr (std::endian::native == std::endian::little) {
    const uint64_t pattern = 0x0101010101010101ull * b;
    for (; i + 8 <= to; i += 8) {
      uint64_t word;
      std::memcpy(&word, row + i, sizeof word);
      if (const uint64_t diff = word ^ pattern; diff != 0) return i + std::countr_zero(diff) / 8;
    }
  }
  while (i < to && row[i] == b) ++i;
  return i;
}

// Scan-line fill. Filled runs are first set to the border colour, so that a
// run once filled bounds the fill like the border does and no pixel is
// visited twice; when the paint colour differs, the runs are repainted at the
// end. Every segment on the stack stems from one filled run (at most three
// segments a run), so the stack never holds more than three entries a pixel.
class Filler {
 public:
  Filler(Display& d, uint8_t wall, uint8_t paint, FillStack& stack)
      : d_(d), wall_(wall), paint_(paint), stack_(stack) {
    stack_.entries.clear();
    stack_.runs.clear();
  }
  // Whether the fill changed a pixel or a cell's record: filling an area that
  // already holds the paint colour leaves the page as it was.
  bool pixelsChanged() const { return pixelsChanged_; }
  bool cellsChanged() const { return cellsChanged_; }

  void run(int sx, int sy, bool recordRuns) {
    record_ = recordRuns;
    const uint8_t* row = rowAt(sy);
    int l = sx;
    while (l > 0 && row[l - 1] != wall_) --l;
    const int r = findByte(row, sx, d_.width, wall_) - 1;
    fillRun(sy, l, r);
    push(sy - 1, l, r, false);
    push(sy + 1, l, r, true);
    while (!stack_.entries.empty()) {
      const Segment seg = unpackSegment(stack_.entries.back());
      stack_.entries.pop_back();
      explore(seg);
    }
  }

  void repaint(uint8_t paint) {
    for (const uint32_t e : stack_.runs) {
      const Segment run = unpackSegment(e);
      uint8_t* row = rowAt(run.y);
      std::fill(row + run.x1, row + run.x2 + 1, paint);
    }
  }

 private:
  uint8_t* rowAt(int y) { return d_.pixels.data() + static_cast<size_t>(y) * d_.width; }

  void push(int y, int x1, int x2, bool down) {
    if (y < 0 || y >= d_.height) return;
    stack_.entries.push_back(packSegment(y, x1, x2, down));
    assert(stack_.entries.size() <= 3 * static_cast<size_t>(d_.width) * d_.height + 2 &&
           "fill stack is bounded by the page");
  }

  void fillRun(int y, int l, int r) {
    uint8_t* row = rowAt(y);
    notePaint(row + l, r + 1 - l);
    std::fill(row + l, row + r + 1, wall_);
    noteRun(y, l, r);
  }

  // Wipes the cells of a filled run and keeps it for the repaint.
  void noteRun(int y, int l, int r) {
    // Runs of one text row mostly cover the same cells again; those are gone already.
    const int cellRow = cellRowOf(d_, y);
    const int first = l / kCellWidth + 1;
    const int last = r / kCellWidth + 1;
    if (cellRow != wipedRow_ || first < wipedFirst_ || last > wipedLast_) {
      for (int c = first; c <= last; ++c) wipe(cellRow, c);
      wipedRow_ = cellRow;
      wipedFirst_ = first;
      wipedLast_ = last;
    }
    if (record_) stack_.runs.push_back(packSegment(y, l, r, false));
  }

  // Fills the runs of row seg.y that touch the filled run seg.x1..seg.x2 of the
  // row it was found beside, and queues what lies beyond them.
  void explore(Segment seg) {
    if (seg.down && seg.x1 == 0 && seg.x2 == d_.width - 1) {
      seg.y += fillWholeRows(seg.y);
      if (seg.y >= d_.height) return;
    }
    const uint8_t* row = rowAt(seg.y);
    const int back = seg.down ? -1 : 1;  // towards the row the segment was found beside
    int x = seg.x1;
    int l = x;
    if (row[x] != wall_) {
      while (l > 0 && row[l - 1] != wall_) --l;
    } else {
      x = findOtherByte(row, x + 1, seg.x2 + 1, wall_);
      if (x > seg.x2) return;
      l = x;
    }
    for (;;) {
      const int r = findByte(row, x, d_.width, wall_) - 1;
      fillRun(seg.y, l, r);
      push(seg.y - back, l, r, seg.down);
      if (l < seg.x1) push(seg.y + back, l, seg.x1 - 1, !seg.down);
      if (r > seg.x2) push(seg.y + back, seg.x2 + 1, r, !seg.down);
      if (r + 2 > seg.x2) return;
      x = findOtherByte(row, r + 2, seg.x2 + 1, wall_);
      if (x > seg.x2) return;
      l = x;
    }
  }

  // Below a wholly filled row, fills the rows from y down that hold no border
  // pixel with one search and one write, as rows lie one after another in
  // memory. The search stops at the first border pixel, so it costs no more
  // than the rows it fills and one more. Returns the number of rows filled.
  int fillWholeRows(int y) {
    uint8_t* start = rowAt(y);
    const auto width = static_cast<size_t>(d_.width);
    const size_t rest = static_cast<size_t>(d_.height - y) * width;
    const void* hit = std::memchr(start, wall_, rest);
    const size_t free = hit ? static_cast<size_t>(static_cast<const uint8_t*>(hit) - start) : rest;
    const auto rows = static_cast<int>(free / width);
    if (rows == 0) return 0;
    notePaint(start, rows * d_.width);
    std::fill(start, start + static_cast<size_t>(rows) * width, wall_);
    const int columns = (d_.width - 1) / kCellWidth + 1;
    for (int cellRow = cellRowOf(d_, y); cellRow <= cellRowOf(d_, y + rows - 1); ++cellRow) {
      for (int c = 1; c <= columns; ++c) wipe(cellRow, c);
    }
    if (record_) {
      for (int i = 0; i < rows; ++i) stack_.runs.push_back(packSegment(y + i, 0, d_.width - 1, false));
    }
    return rows;
  }

  // Before `count` pixels from `first` on, none of them the border colour,
  // are filled: notes whether any of them will end up changed.
  void notePaint(const uint8_t* first, int count) {
    if (pixelsChanged_) return;
    pixelsChanged_ = paint_ == wall_ || !allBytesAre(first, static_cast<size_t>(count), paint_);
  }

  // Wipes a cell the fill covers, and stamps it: the fill may change its pixels.
  void wipe(int row, int column) {
    CellChar& cell = d_.cell(row, column);
    cellsChanged_ |= cell.shows;
    cell.shows = false;
    d_.stampPixels(row, column);
  }

  Display& d_;
  uint8_t wall_;
  uint8_t paint_;
  FillStack& stack_;
  bool pixelsChanged_ = false;
  bool cellsChanged_ = false;
  bool record_ = false;
  // The cells of the last wiped stretch of a text row.
  int wipedRow_ = 0, wipedFirst_ = 0, wipedLast_ = -1;
};

}  // namespace

int32_t roundCoordinate(float value) {
  // The comparisons also send NaN to the lower limit.
  if (!(value > static_cast<float>(-kCoordinateLimit))) return -kCoordinateLimit;
  if (!(value < static_cast<float>(kCoordinateLimit))) return kCoordinateLimit;
  const float below = std::floor(value);
  const float fraction = value - below;  // exact for binary32 values in range
  auto result = static_cast<int32_t>(below);
  if (fraction > 0.5f || (fraction == 0.5f && (result & 1) != 0)) ++result;
  return result;
}

void drawLinePixels(Display& d, float x1, float y1, float x2, float y2, int colour) {
  uint8_t drawn = 0;
  if (!drawnColour(d, colour, drawn)) return;
  Plotter plot(d, drawn);
  plotLine(plot, roundCoordinate(x1), roundCoordinate(y1), roundCoordinate(x2), roundCoordinate(y2));
}

void drawBoxPixels(Display& d, float x1, float y1, float x2, float y2, int colour) {
  drawLinePixels(d, x1, y2, x2, y2, colour);
  drawLinePixels(d, x1, y1, x2, y1, colour);
  drawLinePixels(d, x2, y1, x2, y2, colour);
  drawLinePixels(d, x1, y1, x1, y2, colour);
}

void drawCirclePixels(Display& d, float cx, float cy, float radius, int colour) {
  uint8_t drawn = 0;
  const int32_t r = roundCoordinate(radius);
  if (!drawnColour(d, colour, drawn) || r < 0 || r > kMaxRadius) return;
  const int64_t x0 = roundCoordinate(cx);
  const int64_t y0 = roundCoordinate(cy);
  const int64_t f = aspectFactor(d);
  const auto scaled = [f](int64_t v) { return (f * v + 128) / 256; };
  Plotter plot(d, drawn);
  int64_t x = 0;
  int64_t y = r;
  int64_t e = 1 - r;
  for (;;) {
    const int64_t xs = scaled(x);
    const int64_t ys = scaled(y);
    plot.set(x0 + y, y0 + xs);
    plot.set(x0 - y, y0 + xs);
    plot.set(x0 + y, y0 - xs);
    plot.set(x0 - y, y0 - xs);
    plot.set(x0 + x, y0 + ys);
    plot.set(x0 - x, y0 + ys);
    plot.set(x0 + x, y0 - ys);
    plot.set(x0 - x, y0 - ys);
    if (x >= y) break;
    if (e >= 0) {
      e += 2 * (x - y) + 5;
      --y;
    } else {
      e += 2 * x + 3;
    }
    ++x;
  }
}

void floodFillPixels(Display& d, float x, float y, int paintColour, int borderColour,
                     FillStack& stack) {
  assert(d.width <= (1 << kFieldBits) && d.height <= (1 << kFieldBits) &&
         "fill segments pack coordinates into 10 bits");
  uint8_t paint = 0;
  uint8_t border = 0;
  if (!drawnColour(d, paintColour, paint) || !drawnColour(d, borderColour, border)) return;
  const int32_t sx = roundCoordinate(x);
  const int32_t sy = roundCoordinate(y);
  if (!onPage(d, sx, sy) || d.pixel(sx, sy) == border) return;
  Filler filler(d, border, paint, stack);
  filler.run(sx, sy, paint != border);
  if (paint != border) filler.repaint(paint);
  if (filler.pixelsChanged()) ++d.pixelGeneration;
  if (filler.cellsChanged()) ++d.cellGeneration;
}

}  // namespace spiel
