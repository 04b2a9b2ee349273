// The smallest rectangle that holds every pixel in which two pictures of the
// same size differ, so that a host redraws only that part of its picture.
#pragma once

#include <cstdint>

namespace spiel {

struct PixelArea {
  int x = 0;
  int y = 0;
  int width = 0;   // 0 when nothing changed
  int height = 0;
  bool empty() const { return width == 0 || height == 0; }
  friend bool operator==(const PixelArea&, const PixelArea&) = default;
};

// Both pictures are `width` x `height` pixels, rows `width` apart.
PixelArea changedArea(const uint32_t* before, const uint32_t* after, int width, int height);

}  // namespace spiel
