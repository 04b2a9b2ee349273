#include "host/window/end_hint_place.h"

#include <algorithm>

namespace spiel {
namespace {

// `words` in lines of at most `columns` characters, broken at blanks; none
// when a word is longer than that.
std::optional<std::vector<std::string_view>> wrapped(std::string_view words, int columns) {
  const auto width = static_cast<size_t>(columns);
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start <= words.size()) {
    size_t end = words.find(' ', start);
    if (end == std::string_view::npos) end = words.size();
    const std::string_view word = words.substr(start, end - start);
    if (word.size() > width) return std::nullopt;
    if (!lines.empty() && lines.back().size() + 1 + word.size() <= width) {
      // The words lie one blank apart in `words`: the line grows over the next.
      lines.back() = std::string_view(lines.back().data(), lines.back().size() + 1 + word.size());
    } else {
      lines.push_back(word);
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::optional<HintInBand> hintInBand(Size out, Rect picture, std::string_view words) {
  if (picture.width <= 0 || picture.height <= 0 || words.empty()) return std::nullopt;
  // The right band or the one below: the second is never the narrower.
  const bool beside = picture.width < out.width;
  const Rect band = bandsAround(out, picture).second;
  // Letters as large as the page's own text shows, rounded down.
  const int largest = std::max(1, std::min(picture.width / 640, picture.height / 350));
  for (int scale = largest; scale >= 1; --scale) {
    const int cellWidth = kHintGlyph.width * scale, cellHeight = kHintGlyph.height * scale;
    // Half a cell of black on either side keeps the letters off the picture's edge.
    const int columns = (band.width - cellWidth) / cellWidth;
    if (columns <= 0) continue;
    const auto lines = wrapped(words, columns);
    if (!lines || static_cast<int>(lines->size()) * cellHeight > band.height) continue;
    HintInBand hint;
    hint.scale = scale;
    hint.lines = *lines;
    for (const std::string_view line : hint.lines) hint.columns = std::max(hint.columns, static_cast<int>(line.size()));
    hint.area.width = hint.columns * cellWidth;
    hint.area.height = static_cast<int>(hint.lines.size()) * cellHeight;
    hint.area.x = band.x + (band.width - hint.area.width) / 2;
    // Beside the picture at the foot of the band, half a cell above the
    // screen's edge, near the page's bottom row; below it, in the band's middle.
    const int foot = band.y + band.height - hint.area.height - cellHeight / 2;
    hint.area.y = beside && foot >= band.y ? foot : band.y + (band.height - hint.area.height) / 2;
    return hint;
  }
  return std::nullopt;
}

}  // namespace spiel
