// The page as the window and the web page show it: colour numbers turned into
// 32-bit colours through the palette, with the line editor's cursor laid over it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "host/typing_cursor.h"
#include "screen/display.h"

namespace spiel {

// Opaque ARGB8888 of each colour number as the page shows it now.
std::array<uint32_t, 16> argbPalette(const Display& d);

// Writes d.width x d.height pixels into `out`, whose rows are `pitch` pixels
// apart: each colour number as its entry of `colours` (argbPalette, or the
// same colours in another byte order). The page itself is left as it is.
void renderPage(const Display& d, const std::array<uint32_t, 16>& colours, uint32_t* out, int pitch);

// Everything renderPage's result depends on, to skip converting an unchanged
// page: the picture's versions (pixels, palette, layout) and the cursor over it.
struct PageVersion {
  uint64_t pixels = 0, palette = 0, layout = 0;
  std::optional<CursorBar> cursor;
  uint32_t cursorArgb = 0;
  friend bool operator==(const PageVersion&, const PageVersion&) = default;
};
PageVersion pageVersion(const Display& d);

}  // namespace spiel
