/*
 * Turns a page of colour numbers into 32-bit pixels and tells when that result would differ. The
 * palette is resolved into sixteen colours first, then each pixel is a table lookup and the cursor
 * goes over the output. Comparing two page versions lets a caller skip the conversion.
 */
#include "host/page_image.h"

#include <algorithm>
#include <cassert>

namespace spiel {

std::array<uint32_t, 16> argbPalette(const Display& d) {
  std::array<uint32_t, 16> argb{};
  for (size_t i = 0; i < argb.size(); ++i) {
    argb[i] = 0xFF000000u | displayedRgb(d, static_cast<uint8_t>(i));
  }
  return argb;
}

void renderPage(const Display& d, const std::array<uint32_t, 16>& colours, uint32_t* out, int pitch) {
  assert(d.width() <= pitch && "the texture row must hold a page row");
  const uint8_t* row = d.pixels().data();
  for (int y = 0; y < d.height(); ++y, row += d.width()) {
    uint32_t* dst = out + static_cast<ptrdiff_t>(y) * pitch;
    // The mask keeps the index within the sixteen entries: a byte of 0x1F reads entry 15.
    for (int x = 0; x < d.width(); ++x) dst[x] = colours[row[x] & 15];
  }
  if (const auto bar = typingCursor(d)) {
    const uint32_t colour = colours[d.textColour() & 15];
    // Cut at the page's edges, so a bar reaching past them does not spill into the row padding.
    const int bottom = std::min(bar->y + bar->height, d.height());
    const int right = std::min(bar->x + bar->width, d.width());
    for (int y = bar->y; y < bottom; ++y) {
      std::fill(out + static_cast<ptrdiff_t>(y) * pitch + bar->x,
                out + static_cast<ptrdiff_t>(y) * pitch + right, colour);
    }
  }
}

PageVersion pageVersion(const Display& d) {
  return PageVersion{d.pixelVersion(), d.paletteVersion(), d.layoutVersion(), typingCursor(d),
                     0xFF000000u | displayedRgb(d, d.textColour())};
}

}  // namespace spiel
