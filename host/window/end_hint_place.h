// Where a fullscreen window, which has no title bar, shows the end hint: in
// the black band beside or below the picture, in letters no larger than the
// page's own and wrapped at its words to the band. Where no band holds it
// (the picture fills the screen, or nearly), it goes over the page's bottom
// text row as shown, which the game never writes to.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "host/viewport.h"

namespace spiel {

// The hint's glyphs, the page's 8 x 14 ones.
inline constexpr Size kHintGlyph{8, 14};

struct HintInBand {
  int scale = 1;  // screen pixels a glyph pixel, each way
  std::vector<std::string_view> lines;
  int columns = 0;  // of the longest line
  Rect area;        // the lines' block on the screen: columns x lines glyphs, times the scale
};

// `words` beside `picture` on an output of `out`; none when no band holds them.
std::optional<HintInBand> hintInBand(Size out, Rect picture, std::string_view words);

}  // namespace spiel
