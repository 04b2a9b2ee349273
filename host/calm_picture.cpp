#include "host/calm_picture.h"

#include <algorithm>

namespace spiel {

const Display& CalmPicture::shown(const Display& page, int64_t now) {
  const size_t pixels = static_cast<size_t>(page.width) * static_cast<size_t>(page.height);
  // Another mode, size or palette is a new picture, shown as it is.
  if (!valid_ || shown_.mode != page.mode || shown_.width != page.width || shown_.height != page.height ||
      shown_.palette != page.palette) {
    // Every pixel of a new picture changed now, unless it is the first.
    const int64_t changed = valid_ ? now : now - kLeastNsBetweenChanges;
    const uint64_t generation = valid_ ? shown_.pixelGeneration + 1 : page.pixelGeneration;
    shown_ = page;
    shown_.pixelGeneration = generation;
    shown_.stampAllPixels();
    changedAt_.assign(pixels, changed);
    due_.reset();
    valid_ = true;
    return shown_;
  }
  // Everything but the pixels is the page's own.
  const std::vector<uint8_t> kept = std::move(shown_.pixels);
  const uint64_t generation = shown_.pixelGeneration;
  const auto stamps = shown_.pixelStamps;
  shown_ = page;
  shown_.pixels = std::move(kept);
  shown_.pixelGeneration = generation;
  shown_.pixelStamps = stamps;
  due_.reset();
  bool changed = false;
  for (int y = 0; y < page.height; ++y) {
    const int row = y / page.cellHeight + 1;
    for (int x = 0; x < page.width; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(page.width) + static_cast<size_t>(x);
      if (shown_.pixels[i] == page.pixels[i]) continue;
      const int column = x / kCellWidth + 1;
      const bool text = page.cell(row, column).shows;
      const int64_t may = changedAt_[i] + kLeastNsBetweenChanges;
      if (!text && now < may) {
        due_ = due_ ? std::min(*due_, may) : may;
        continue;
      }
      changed = true;
      shown_.pixels[i] = page.pixels[i];
      changedAt_[i] = now;
      shown_.stampPixels(row, column);
    }
  }
  if (changed) ++shown_.pixelGeneration;
  return shown_;
}

}  // namespace spiel
