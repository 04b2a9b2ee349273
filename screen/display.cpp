#include "screen/display.h"

#include <array>

namespace spiel {

namespace {

constexpr std::array<uint8_t, 16> kEgaPalette{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
// Mode 1: black, light cyan, light magenta, bright white.
constexpr std::array<uint8_t, 16> kCgaPalette{0, 11, 13, 15};

}  // namespace

void layOut(Display& d, DisplayMode mode) {
  d.mode = mode;
  const bool small = mode == DisplayMode::Mode1;
  d.width = small ? 320 : 640;
  d.height = small ? 200 : 350;
  d.columns = small ? 40 : 80;
  d.cellHeight = small ? 8 : 14;
  d.textColour = mode == DisplayMode::Text ? 7 : small ? 3 : 15;
  d.maxColour = small ? 3 : 15;
  d.palette = small ? kCgaPalette : kEgaPalette;
  ++d.pixelGeneration;
}

uint32_t egaRgb(uint8_t egaColour) {
  static constexpr std::array<uint32_t, 16> kEga{
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  return kEga[egaColour & 15];
}

}  // namespace spiel
