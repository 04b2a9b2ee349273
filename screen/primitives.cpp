#include "screen/primitives.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "screen/byte_run.h"
#include "screen/page_write.h"

namespace spiel {
namespace {

// Far outside any page, yet small enough that line and circle arithmetic on
// clamped values cannot overflow.
constexpr int32_t kCoordinateLimit = 1 << 16;
constexpr int32_t kMaxRadius = 32767;

// Ratio of the vertical to the horizontal radius of a circle, in 256ths.
int32_t aspectFactor(const Display& d) { return d.mode() == DisplayMode::Mode1 ? 213 : 187; }

// The colour a colour argument draws in, or nothing for a negative one.
bool drawnColour(const Display& d, int colour, uint8_t& drawn) {
  if (colour < 0) return false;
  drawn = static_cast<uint8_t>(std::min(colour, static_cast<int>(d.maxColour())));
  return true;
}

bool onPage(const Display& d, int32_t x, int32_t y) {
  return x >= 0 && y >= 0 && x < d.width() && y < d.height();
}

// Sets single pixels of one write, leaving out those off the page.
class Plotter {
 public:
  Plotter(PageWrite& write, uint8_t colour)
      : write_(write), colour_(colour), width_(write.display().width()), height_(write.display().height()) {}
  Plotter(const Plotter&) = delete;
  Plotter& operator=(const Plotter&) = delete;

  void set(int64_t x, int64_t y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    write_.setPixel(static_cast<int>(x), static_cast<int>(y), colour_);
  }

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  PageWrite& write_;
  uint8_t colour_;
  int width_, height_;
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
    const uint64_t pattern = repeatedByte(b);
    for (; i + 8 <= to; i += 8) {
      uint64_t word;
      std::memcpy(&word, row + i, sizeof word);
      if (const uint64_t diff = word ^ pattern; diff != 0) return i + std::countr_zero(diff) / 8;
    }
  }
  while (i < to && row[i] == b) ++i;
  return i;
}

// Which pixels the fill has painted, a bit each. They must be told from the
// region's unpainted pixels, which may hold the paint colour already.
class FilledPixels {
 public:
  FilledPixels(std::vector<uint64_t>& bits, int width, int height)
      : bits_(bits), stride_(static_cast<size_t>(width + 63) / 64) {
    const size_t needed = stride_ * static_cast<size_t>(height);
    if (bits_.size() < needed) bits_.resize(needed, 0);
  }
  FilledPixels(const FilledPixels&) = delete;
  FilledPixels& operator=(const FilledPixels&) = delete;
  // Leaves the bits clear for the next fill: a fill's rows are one stretch.
  ~FilledPixels() {
    if (top_ <= bottom_) {
      std::fill(bits_.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(top_) * stride_),
                bits_.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(bottom_ + 1) * stride_), 0);
    }
  }

  bool has(int y, int x) const { return (word(y, x) >> (x % 64)) & 1u; }

  // Pixels x1..x2 of row y.
  void add(int y, int x1, int x2) {
    top_ = std::min(top_, y);
    bottom_ = std::max(bottom_, y);
    const size_t first = index(y, x1), last = index(y, x2);
    const uint64_t head = ~uint64_t{0} << (x1 % 64);
    const uint64_t tail = ~uint64_t{0} >> (63 - x2 % 64);
    if (first == last) {
      bits_[first] |= head & tail;
      return;
    }
    bits_[first] |= head;
    std::fill(bits_.begin() + static_cast<ptrdiff_t>(first + 1), bits_.begin() + static_cast<ptrdiff_t>(last),
              ~uint64_t{0});
    bits_[last] |= tail;
  }

  // Every pixel of rows y..y + rows - 1, and the bits past the row's end with them.
  void addRows(int y, int rows) {
    top_ = std::min(top_, y);
    bottom_ = std::max(bottom_, y + rows - 1);
    std::fill(bits_.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * stride_),
              bits_.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y + rows) * stride_), ~uint64_t{0});
  }

  // The first pixel from x on, before `end`, that the fill has not painted.
  int firstUnfilled(int y, int x, int end) const {
    while (x < end) {
      const uint64_t unfilled = ~word(y, x) >> (x % 64);
      if (unfilled != 0) return std::min(end, x + std::countr_zero(unfilled));
      x += 64 - x % 64;
    }
    return end;
  }

 private:
  size_t index(int y, int x) const { return static_cast<size_t>(y) * stride_ + static_cast<size_t>(x / 64); }
  uint64_t word(int y, int x) const { return bits_[index(y, x)]; }

  std::vector<uint64_t>& bits_;
  size_t stride_;
  int top_ = std::numeric_limits<int>::max();
  int bottom_ = -1;
};

// Scan-line fill. A run is the stretch of a row between two border pixels
// (or the page's edges); the fill paints whole runs, each once, so a run the
// fill has painted is told by any of its pixels. Every segment on the stack
// stems from one painted run (at most three segments a run), so the stack
// never holds more than three entries a pixel.
class Filler {
 public:
  Filler(PageWrite& write, uint8_t wall, uint8_t paint, FillStack& stack)
      : write_(write),
        page_(write.display()),
        wall_(wall),
        paint_(paint),
        marked_(paint != wall),
        stack_(stack),
        filled_(stack.filled, page_.width(), page_.height()) {
    stack_.entries.clear();
  }

  void run(int sx, int sy) {
    const uint8_t* row = page_.row(sy);
    int l = sx;
    while (l > 0 && row[l - 1] != wall_) --l;
    const int r = findByte(row, sx, page_.width(), wall_) - 1;
    paintRun(sy, l, r);
    push(sy - 1, l, r, false);
    push(sy + 1, l, r, true);
    while (!stack_.entries.empty()) {
      const Segment seg = unpackSegment(stack_.entries.back());
      stack_.entries.pop_back();
      explore(seg);
    }
  }

 private:
  void push(int y, int x1, int x2, bool down) {
    if (y < 0 || y >= page_.height()) return;
    stack_.entries.push_back(packSegment(y, x1, x2, down));
    assert(stack_.entries.size() <= 3 * static_cast<size_t>(page_.width()) * page_.height() + 2 &&
           "fill stack is bounded by the page");
  }

  void paintRun(int y, int l, int r) {
    write_.fillRun(y, l, r, paint_);
    if (marked_) filled_.add(y, l, r);
  }

  // Paints the runs of row seg.y that touch the painted run seg.x1..seg.x2 of
  // the row it was found beside, and queues what lies beyond them.
  void explore(Segment seg) {
    if (seg.down && seg.x1 == 0 && seg.x2 == page_.width() - 1) {
      seg.y += paintWholeRows(seg.y);
      if (seg.y >= page_.height()) return;
    }
    const uint8_t* row = page_.row(seg.y);
    const int back = seg.down ? -1 : 1;  // towards the row the segment was found beside
    for (int x = seg.x1; x <= seg.x2;) {
      if (row[x] == wall_) {
        x = findOtherByte(row, x + 1, seg.x2 + 1, wall_);
        continue;
      }
      if (marked_ && filled_.has(seg.y, x)) {
        // A painted run ends at a border pixel or the page's edge.
        x = filled_.firstUnfilled(seg.y, x, seg.x2 + 1);
        continue;
      }
      // Past the segment's first pixel, x follows a border pixel.
      int l = x;
      if (x == seg.x1) {
        while (l > 0 && row[l - 1] != wall_) --l;
      }
      const int r = findByte(row, x, page_.width(), wall_) - 1;
      paintRun(seg.y, l, r);
      push(seg.y - back, l, r, seg.down);
      if (l < seg.x1) push(seg.y + back, l, seg.x1 - 1, !seg.down);
      if (r > seg.x2) push(seg.y + back, seg.x2 + 1, r, !seg.down);
      x = r + 2;
    }
  }

  // Below a wholly painted row, paints the rows from y down that hold no
  // border pixel and are not painted yet with one search and one write, as
  // rows lie one after another in memory. The search stops at the first
  // painted row and at the first border pixel, so it costs no more than the
  // rows it paints and one more. Returns the number of rows painted.
  int paintWholeRows(int y) {
    const auto width = static_cast<size_t>(page_.width());
    int unpainted = marked_ ? 0 : page_.height() - y;
    while (y + unpainted < page_.height() && !filled_.has(y + unpainted, 0)) ++unpainted;
    const uint8_t* start = page_.row(y);
    const size_t rest = static_cast<size_t>(unpainted) * width;
    const void* hit = std::memchr(start, wall_, rest);
    const size_t free = hit ? static_cast<size_t>(static_cast<const uint8_t*>(hit) - start) : rest;
    const auto rows = static_cast<int>(free / width);
    if (rows == 0) return 0;
    write_.fillRows(y, rows, paint_);
    if (marked_) filled_.addRows(y, rows);
    return rows;
  }

  PageWrite& write_;
  const Display& page_;
  uint8_t wall_;
  uint8_t paint_;
  // Painted in the border colour, a run bounds the fill as the border does;
  // only a fill in another colour needs to keep which pixels it painted.
  bool marked_;
  FillStack& stack_;
  FilledPixels filled_;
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
  PageWrite write(d);
  Plotter plot(write, drawn);
  plotLine(plot, roundCoordinate(x1), roundCoordinate(y1), roundCoordinate(x2), roundCoordinate(y2));
}

void drawBoxPixels(Display& d, float x1, float y1, float x2, float y2, int colour) {
  uint8_t drawn = 0;
  if (!drawnColour(d, colour, drawn)) return;
  const int64_t left = roundCoordinate(x1), top = roundCoordinate(y1);
  const int64_t right = roundCoordinate(x2), bottom = roundCoordinate(y2);
  PageWrite write(d);
  Plotter plot(write, drawn);
  plotLine(plot, left, bottom, right, bottom);
  plotLine(plot, left, top, right, top);
  plotLine(plot, right, top, right, bottom);
  plotLine(plot, left, top, left, bottom);
}

void drawCirclePixels(Display& d, float cx, float cy, float radius, int colour) {
  uint8_t drawn = 0;
  const int32_t r = roundCoordinate(radius);
  if (!drawnColour(d, colour, drawn) || r < 0 || r > kMaxRadius) return;
  const int64_t x0 = roundCoordinate(cx);
  const int64_t y0 = roundCoordinate(cy);
  const int64_t f = aspectFactor(d);
  const auto scaled = [f](int64_t v) { return (f * v + 128) / 256; };
  PageWrite write(d);
  Plotter plot(write, drawn);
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
  assert(d.width() <= (1 << kFieldBits) && d.height() <= (1 << kFieldBits) &&
         "fill segments pack coordinates into 10 bits");
  uint8_t paint = 0;
  uint8_t border = 0;
  if (!drawnColour(d, paintColour, paint) || !drawnColour(d, borderColour, border)) return;
  const int32_t sx = roundCoordinate(x);
  const int32_t sy = roundCoordinate(y);
  if (!onPage(d, sx, sy) || d.pixel(sx, sy) == border) return;
  PageWrite write(d);
  Filler filler(write, border, paint, stack);
  filler.run(sx, sy);
}

}  // namespace spiel
