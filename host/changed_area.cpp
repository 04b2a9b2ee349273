/*
 * Shrinks the rectangle from outside: whole rows are dropped from the top and the bottom first,
 * then the columns are narrowed over the rows that remain.
 */
#include "host/changed_area.h"

#include <algorithm>
#include <cstddef>

namespace spiel {

PixelArea changedArea(const uint32_t* before, const uint32_t* after, int width, int height) {
  const auto row = [width](const uint32_t* picture, int y) {
    return picture + static_cast<ptrdiff_t>(y) * width;
  };
  const auto rowDiffers = [&](int y) { return !std::equal(row(before, y), row(before, y) + width, row(after, y)); };
  int top = 0;
  while (top < height && !rowDiffers(top)) ++top;
  if (top == height) return {};
  // Row `top` is known to differ, so the upward search stops there at the latest and needs no
  // bound.
  int bottom = height - 1;
  while (!rowDiffers(bottom)) --bottom;
  // Start values that the first differing row replaces. Later rows are searched only outside the
  // bounds found so far.
  int left = width, right = -1;
  for (int y = top; y <= bottom; ++y) {
    const uint32_t* was = row(before, y);
    const uint32_t* is = row(after, y);
    int x = 0;
    while (x < left && was[x] == is[x]) ++x;
    left = std::min(left, x);
    int end = width - 1;
    while (end > right && was[end] == is[end]) --end;
    right = std::max(right, end);
  }
  return PixelArea{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace spiel
