// Pixel rules of the graphics pages: coordinate rounding, lines, boxes,
// ellipses and flood fills. Each pixel set also removes the character record
// of the cell it lies in. Each call is one write of the page (page_write.h);
// none of them presents, the Screen does.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/display.h"

namespace spiel {

// Working memory of floodFill, kept by the Screen so a fill allocates nothing
// once it has grown. `entries` holds row segments still to be explored, at
// most a few a pixel of the page; `filled` a bit for each pixel the fill has
// painted, each page row starting a word, all clear between fills.
struct FillStack {
  std::vector<uint32_t> entries;
  std::vector<uint64_t> filled;
};

// Rounds a single-precision coordinate to the nearest integer, an exact half to
// the even neighbour, clamped to a range far outside any page so that the
// conversion is always defined.
int32_t roundCoordinate(float value);

// Colours above d.maxColour draw in d.maxColour; negative colours lie outside
// every mode's range and draw nothing.
void drawLinePixels(Display& d, float x1, float y1, float x2, float y2, int colour);
void drawBoxPixels(Display& d, float x1, float y1, float x2, float y2, int colour);
// Vertical radius = radius * aspect factor, in 256ths: 187 in mode 9, 213 in mode 1.
// A radius outside 0..32767 after rounding draws nothing.
void drawCirclePixels(Display& d, float cx, float cy, float radius, int colour);
// 4-connected fill from the seed through every pixel not of borderColour.
void floodFillPixels(Display& d, float x, float y, int paintColour, int borderColour,
                     FillStack& stack);

}  // namespace spiel
