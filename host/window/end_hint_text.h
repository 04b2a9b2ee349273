// The end hint's letters, drawn with the page's own glyphs into 32-bit images
// (the pixels of a texture, or of the page's image before it is scaled).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "screen/display.h"

namespace spiel {

// The lines of a band's hint, each centred in `columns` 8 x 14 cells: an
// image of columns * 8 x lines * 14 pixels, rows `pitch` apart.
void drawHintLines(const std::vector<std::string_view>& lines, int columns, uint32_t ink, uint32_t paper,
                   uint32_t* out, int pitch);

// Over the image of page `d` (as renderPage draws it, rows `pitch` apart):
// `words` centred on the page's bottom text row in its cells, with a blank
// cell on either side. Nothing else of the image changes.
void drawHintRow(const Display& d, std::string_view words, uint32_t ink, uint32_t paper, uint32_t* out, int pitch);

}  // namespace spiel
