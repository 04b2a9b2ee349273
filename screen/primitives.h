// Pixel rules of the graphics pages: coordinate rounding, lines, boxes,
// ellipses and flood fills. Each pixel set also removes the character record
// of the cell it lies in. These functions do not present; the Screen does.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/display.h"

namespace spiel {

// Working memory of floodFill, kept by the Screen so a fill allocates nothing
// once it has grown. Its size is bounded by the page.
struct FillStack {
  std::vector<uint32_t> entries;
};

// Rounds a single-precision coordinate to the nearest integer, an exact half to
// the even neighbour, clamped to a range far outside any page so that the
// conversion is always defined.
int32_t roundCoordinate(float value);

void drawLinePixels(Display& d, float x1, float y1, float x2, float y2, int colour);
void drawBoxPixels(Display& d, float x1, float y1, float x2, float y2, int colour);
// Aspect factor in 256ths: 187 in mode 9, 213 in mode 1.
void drawCirclePixels(Display& d, float cx, float cy, float radius, int colour);
void floodFillPixels(Display& d, float x, float y, int paintColour, int borderColour,
                     FillStack& stack);

}  // namespace spiel
