// The text grid of a display: characters placed in cells, the printing rule
// with its pending line end, and the scrolling text area. The Screen prints
// through these and the line editor echoes through them; the game reaches the
// grid only through the Screen's print calls. Each writes within the caller's
// PageWrite, so that one operation of the Screen moves the page's versions
// once; none of them presents.
#pragma once

#include <cstdint>
#include <string_view>

#include "screen/page_write.h"

namespace spiel {

// Draws one character into its whole cell; the cursor stays where it is.
void placeChar(PageWrite& write, int row, int column, uint8_t ch);

// The printing rule: a line end first when the cursor waits past the last
// column, then the character at the cursor, which moves one column on.
void putChar(PageWrite& write, uint8_t ch);

// To column 1 of the next row; below row 24 the text area scrolls up a row.
void lineEnd(PageWrite& write);

// Prints `text` so that it is not split across rows when it fits on one:
// if it is longer than the rest of the row it starts on the next row (unless
// the cursor is in column 1), and only a text longer than a row wraps.
void printKeptTogether(PageWrite& write, std::string_view text);

// Prints `text` from the cursor on, wrapping wherever the right edge falls,
// as prompts, messages and the echo of typed lines are printed.
void printWrapping(PageWrite& write, std::string_view text);

}  // namespace spiel
