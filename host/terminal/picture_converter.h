// The picture side of the terminal frame: for every cell of the page that
// shows no printed character, one block symbol (half blocks, quadrants,
// sextants) and two colours that look most like its pixels, as libchafa
// chooses them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/terminal/frame.h"
#include "screen/display.h"

struct ChafaSymbolMap;
struct ChafaCanvas;

namespace spiel::term {

// One converted page: cell (row, column) of the game's grid at at(row, column),
// counted from 0; only `columns` columns are used.
struct PictureCells {
  Frame cells;
  int columns = 0;  // 0 until a page was converted
  std::array<uint8_t, 16> palette{};  // the palette the page was converted with
};

// The block symbols the terminal can be expected to draw.
enum class SymbolSet : uint8_t {
  Sextants,    // half blocks, quadrants and sextants (U+1FB00..U+1FB3B)
  Quadrants,   // half blocks and quadrants (U+2580..U+259F), in every common monospace font
  HalfBlocks,  // the Linux console's fonts stop at the half blocks
};

class PictureConverter {
 public:
  explicit PictureConverter(SymbolSet symbols = SymbolSet::Sextants);
  ~PictureConverter();
  PictureConverter(const PictureConverter&) = delete;
  PictureConverter& operator=(const PictureConverter&) = delete;

  // Converts the page of a graphics mode, its pixels shown through the palette.
  // Cells with a printed character are left blank: the frame shows them as text.
  void convert(const Display& display, PictureCells& out);

  // How many cell images libchafa has converted so far; the rest came from the cache.
  uint64_t chafaConversions() const { return chafaConversions_; }

 private:
  TermCell convertCell(int cellHeight, uint16_t coloursPresent);
  TermCell convertPixels(const std::string& colours, int cellHeight, uint16_t coloursPresent);
  static TermCell halfBlockOf(const std::string& colours, int cellHeight, uint32_t shown);

  SymbolSet symbolSet_;

  ChafaSymbolMap* symbols_ = nullptr;
  ChafaCanvas* canvas_ = nullptr;  // one cell
  // The round's picture repeats the same few cell patterns in a few colours,
  // so each pattern goes through libchafa once. Key: the cell's pixels, one
  // EGA colour each.
  std::unordered_map<std::string, TermCell> cache_;
  std::string key_;
  std::vector<uint8_t> rgb_;
  uint64_t chafaConversions_ = 0;
};

}  // namespace spiel::term
