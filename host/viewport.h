// Where the page goes in a window or on a canvas: a 4:3 picture, letterboxed,
// and the sizes of the sharp-bilinear scaling steps.
#pragma once

namespace spiel {

struct Size {
  int width = 0, height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The largest 4:3 rectangle centred in an output of `out` pixels; the rest of
// the output stays black.
Rect pictureRect(Size out);

// The parts of an output of `out` pixels that `picture` leaves uncovered:
// the bands on its left and right, or above and below it (zero-sized where
// the picture reaches the edge).
struct Bands {
  Rect first, second;
};
Bands bandsAround(Size out, Rect picture);

// The page scaled up by whole numbers, each axis by the largest factor that
// still fits the picture (at least 1). Scaling that up to the picture by
// linear filtering blurs only the seams between page pixels.
Size integerPrescale(Size page, Size picture);

}  // namespace spiel
