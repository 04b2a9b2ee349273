/*
 * Fits a centred 4:3 picture into an output, finds the two bands left over around it, and picks a
 * whole-number enlargement of the page.
 */
#include "host/viewport.h"

#include <algorithm>

namespace spiel {

Rect pictureRect(Size out) {
  if (out.width <= 0 || out.height <= 0) return Rect{};
  // Compare out.width / out.height with 4 / 3 without rounding.
  const long long w = out.width, h = out.height;
  Rect r;
  if (w * 3 >= h * 4) {
    r.height = out.height;
    r.width = static_cast<int>((h * 4 + 1) / 3);  // nearest
    r.width = std::min(r.width, out.width);
  } else {
    r.width = out.width;
    r.height = static_cast<int>((w * 3 + 2) / 4);  // nearest
    r.height = std::min(r.height, out.height);
  }
  r.x = (out.width - r.width) / 2;
  r.y = (out.height - r.height) / 2;
  return r;
}

// An exact fit takes the second return, with both bands of height 0.
Bands bandsAround(Size out, Rect picture) {
  if (picture.width < out.width) {
    return Bands{Rect{0, 0, picture.x, out.height},
                 Rect{picture.x + picture.width, 0, out.width - picture.x - picture.width, out.height}};
  }
  return Bands{Rect{0, 0, out.width, picture.y},
               Rect{0, picture.y + picture.height, out.width, out.height - picture.y - picture.height}};
}

// Each axis has its own factor, rounded down but at least 1: a 640x350 page for a 1440x1080
// picture gets 2 and 3, so 1280x1050.
Size integerPrescale(Size page, Size picture) {
  if (page.width <= 0 || page.height <= 0) return page;
  const int fx = std::max(1, picture.width / page.width);
  const int fy = std::max(1, picture.height / page.height);
  return Size{page.width * fx, page.height * fy};
}

}  // namespace spiel
