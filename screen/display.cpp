#include "screen/display.h"

namespace spiel {

namespace {

constexpr Palette kEgaPalette{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
// Mode 1: black, light cyan, light magenta, bright white.
constexpr Palette kCgaPalette{0, 11, 13, 15};

// The start-up text mode is kept as a 640 x 350 page of 8 x 14 cells, like mode 9.
constexpr PageLayout kTextLayout{DisplayMode::Text, kMaxPageWidth, kMaxPageHeight, kMaxColumns, 14, 7, 15};
constexpr PageLayout kMode9Layout{DisplayMode::Mode9, kMaxPageWidth, kMaxPageHeight, kMaxColumns, 14, 15, 15};
constexpr PageLayout kMode1Layout{DisplayMode::Mode1, 320, 200, 40, 8, 3, 3};

}  // namespace

PageLayout modeLayout(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::Mode9: return kMode9Layout;
    case DisplayMode::Mode1: return kMode1Layout;
    case DisplayMode::Text: break;
  }
  return kTextLayout;
}

Palette modePalette(DisplayMode mode) { return mode == DisplayMode::Mode1 ? kCgaPalette : kEgaPalette; }

Display::Display(DisplayMode mode) : layout_(modeLayout(mode)), palette_(modePalette(mode)) {}

}  // namespace spiel
