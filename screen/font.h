// The PC glyphs of code page 437, converted from the system's console fonts
// when the program is built. One byte a glyph row, bit 7 the leftmost pixel.
#pragma once

#include <array>
#include <cstdint>

namespace spiel {

extern const std::array<std::array<uint8_t, 14>, 256> kGlyphs8x14;
extern const std::array<std::array<uint8_t, 8>, 256> kGlyphs8x8;

}  // namespace spiel
