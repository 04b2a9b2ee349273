// The PC glyphs of code page 437, converted from the system's console fonts
// when the program is built. One byte a glyph row, bit 7 the leftmost pixel.
#pragma once

#include <array>
#include <cstdint>

namespace spiel {

extern const std::array<std::array<uint8_t, 14>, 256> kGlyphs8x14;
extern const std::array<std::array<uint8_t, 8>, 256> kGlyphs8x8;

// The rows of `ch`'s glyph in cells of `cellHeight` rows: 8, else 14.
inline const uint8_t* glyphRows(uint8_t ch, int cellHeight) {
  return cellHeight == 8 ? kGlyphs8x8[ch].data() : kGlyphs8x14[ch].data();
}

}  // namespace spiel
