// The page as the window shows it: colour numbers turned into ARGB8888 through
// the palette, with the line editor's cursor laid over it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "screen/display.h"

namespace spiel {

// Opaque ARGB8888 of each colour number as the page shows it now.
std::array<uint32_t, 16> argbPalette(const Display& d);

// Pixels of the typing cursor: an underline in the text colour, or the lower
// half of the cell while insert mode is on. Nothing when no line is being typed
// or the cursor stands past the last column.
struct CursorBar {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const CursorBar&, const CursorBar&) = default;
};
std::optional<CursorBar> typingCursor(const Display& d);

// Writes d.width x d.height pixels into `out`, whose rows are `pitch` pixels
// apart. The page itself is left as it is.
void renderPage(const Display& d, uint32_t* out, int pitch);

// Everything renderPage's result depends on, to skip converting an unchanged page.
struct PageVersion {
  uint64_t pixelGeneration = 0;
  DisplayMode mode = DisplayMode::Text;
  std::optional<CursorBar> cursor;
  uint32_t cursorArgb = 0;
  friend bool operator==(const PageVersion&, const PageVersion&) = default;
};
PageVersion pageVersion(const Display& d);

}  // namespace spiel
