#include "host/typing_cursor.h"

namespace spiel {

std::optional<CursorBar> typingCursor(const Display& d) {
  const Cursor c = d.cursor();
  if (!d.typing() || c.row < 1 || c.row > kRows || c.column < 1 || c.column > d.columns()) {
    return std::nullopt;
  }
  // Like the PC's cursor: two lines near the bottom of the cell, one line of
  // the cell left free below; in insert mode the lower half.
  const int top = (c.row - 1) * d.cellHeight();
  const int height = d.insertMode() ? d.cellHeight() / 2 : 2;
  const int bottomGap = d.insertMode() ? 0 : 1;
  return CursorBar{(c.column - 1) * kCellWidth, top + d.cellHeight() - bottomGap - height,
                   kCellWidth, height};
}

}  // namespace spiel
