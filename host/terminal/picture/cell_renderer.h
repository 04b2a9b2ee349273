// The terminal frame of a display: the cells that hold a printed character
// show it as text, every other cell shows its converted picture.
#pragma once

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
