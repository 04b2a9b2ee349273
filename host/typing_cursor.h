// Where a host with a picture draws the line editor's cursor.
#pragma once

#include <optional>

#include "screen/display.h"

namespace spiel {

// Pixels of the typing cursor: an underline in the text colour, or the lower
// half of the cell while insert mode is on. Nothing when no line is being typed
// or the cursor stands past the last column.
struct CursorBar {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const CursorBar&, const CursorBar&) = default;
};
std::optional<CursorBar> typingCursor(const Display& d);

}  // namespace spiel
