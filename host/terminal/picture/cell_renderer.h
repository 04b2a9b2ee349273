// The terminal frame of a display: the cells that hold a printed character
// show it as text, every other cell shows its converted picture.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/terminal/output/frame.h"
#include "host/terminal/picture/picture_converter.h"
#include "screen/display.h"

namespace spiel::term {

// The game's grid maps one to one onto the frame; the 40-column grid of mode 1
// is centred, its margins in the background colour. `picture` is the latest
// conversion of the page; it is not read in the start-up text mode, and a
// conversion for another grid width counts as none (blank background).
// While the line editor reads a line its cursor cell is shown reversed
// (overwrite) or underlined (insert); none while it stands past the last column.
Frame composeFrame(const Display& display, const PictureCells& picture);

// The same one cell at a time, for a host that composes again only the cells
// that may have changed: what composeFrame shows at frame (row, column),
// counted from 0. The display and picture must outlive it.
class FrameComposer {
 public:
  FrameComposer(const Display& display, const PictureCells& picture);
  TermCell at(int row, int column) const;
  // Every cell: composeFrame.
  void compose(Frame& frame) const;

 private:
  // A picture converted before the palette changed: each colour back to its
  // number and out in the new shade.
  uint32_t recoloured(uint32_t rgb) const;
  // Grid cell (row, gridColumn), counted from 0, but for the cursor.
  void gridCell(int row, int gridColumn, TermCell& cell) const;
  // The cursor's cell, `cell`, marked.
  void markCursor(TermCell& cell) const;

  const Display& display_;
  const PictureCells& picture_;
  bool textMode_;
  bool havePicture_;
  bool recolour_ = false;
  bool cursorMarked_;  // the line editor's cursor shows, at cursorRow_, cursorColumn_
  int cursorRow_ = 0, cursorColumn_ = 0;
  int offset_;   // the first frame column of the grid
  int columns_;  // and its columns
  uint32_t textFg_, textBg_;
  std::array<uint32_t, 16> from_{}, to_{};
};

// The frame rows a terminal of `terminalRows` rows shows: all where they fit;
// with 24 rows those that hold the text: rows 1-24 while the cursor and every
// printed cell lie in them, else rows 2-25.
FrameView viewFor(const Display& display, int terminalRows);

// The first frame column of the game's grid.
int gridOffset(const Display& display);

// The printed text of the display, as it is left on the normal screen when the
// game has ended: every row of the cell record in UTF-8, its trailing blanks
// cut, each ended by a newline; the blank rows at the end left out.
std::string screenText(const Display& display);

}  // namespace spiel::term
