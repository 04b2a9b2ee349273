#include "screen/display.h"

#include <array>

namespace spiel {

namespace {

constexpr std::array<uint8_t, 16> kEgaPalette{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
// Mode 1: black, light cyan, light magenta, bright white.
constexpr std::array<uint8_t, 16> kCgaPalette{0, 11, 13, 15};

struct ModeLayout {
  int width, height;  // page in pixels
  int columns;        // text grid width; every mode has kRows rows
  int cellHeight;
  uint8_t textColour;
  uint8_t maxColour;
  const std::array<uint8_t, 16>& palette;
};

// The start-up text mode is kept as a 640 x 350 page of 8 x 14 cells, like mode 9.
constexpr ModeLayout kTextLayout{kMaxPageWidth, kMaxPageHeight, kMaxColumns, 14, 7, 15, kEgaPalette};
constexpr ModeLayout kMode9Layout{kMaxPageWidth, kMaxPageHeight, kMaxColumns, 14, 15, 15, kEgaPalette};
constexpr ModeLayout kMode1Layout{320, 200, 40, 8, 3, 3, kCgaPalette};

const ModeLayout& layoutOf(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::Mode9: return kMode9Layout;
    case DisplayMode::Mode1: return kMode1Layout;
    case DisplayMode::Text: break;
  }
  return kTextLayout;
}

}  // namespace

void applyModeLayout(Display& d, DisplayMode mode) {
  const ModeLayout& layout = layoutOf(mode);
  const bool same = d.mode == mode && d.width == layout.width && d.height == layout.height &&
                    d.palette == layout.palette;
  d.mode = mode;
  d.width = layout.width;
  d.height = layout.height;
  d.columns = layout.columns;
  d.cellHeight = layout.cellHeight;
  d.textColour = layout.textColour;
  d.maxColour = layout.maxColour;
  d.palette = layout.palette;
  if (!same) ++d.pixelGeneration;
}

}  // namespace spiel
