// Where the page goes in a window or on a canvas: a 4:3 picture, letterboxed,
// the sizes of the sharp-bilinear scaling steps, and when to average areas instead.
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

// Whether the picture is smaller than the page in either direction. Then
// sampling, nearest or linear, would skip whole rows or columns of the page,
// the one-pixel outlines of the reel symbols among them; such a picture is
// made by averaging areas (host/area_scaler.h) instead.
inline bool shrinks(Size page, Size picture) { return picture.width < page.width || picture.height < page.height; }

}  // namespace spiel
