// The picture side of the terminal frame: libchafa chooses, for every text
// cell of the page, one block symbol and two colours that look most like the
// cell's pixels.
#pragma once

#include <cstdint>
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
};

class PictureConverter {
 public:
  PictureConverter();
  ~PictureConverter();
  PictureConverter(const PictureConverter&) = delete;
  PictureConverter& operator=(const PictureConverter&) = delete;

  // Converts the whole page of a graphics mode, its pixels shown through the palette.
  void convert(const Display& display, PictureCells& out);

 private:
  ChafaCanvas* canvasFor(int columns);

  ChafaSymbolMap* symbols_ = nullptr;
  ChafaCanvas* canvas80_ = nullptr;
  ChafaCanvas* canvas40_ = nullptr;
  std::vector<uint8_t> rgb_;  // the page expanded to 8-bit RGB, reused
};

}  // namespace spiel::term
