#include "host/terminal/modes/end_hint.h"

#include <string_view>

#include "host/end_hint.h"

namespace spiel::term {

std::optional<EndHintPlace> endHintPlace(const Display& last, const FrameView& view, int rows) {
  const int width = static_cast<int>(std::string_view(kEndHint).size());
  const int column = view.left + (kFrameColumns - width) / 2 + 1;
  if (view.top + view.rows < rows) return EndHintPlace{view.top + view.rows + 1, column};
  const auto showsText = [&last](int gridRow) {
    for (int c = 1; c <= last.columns(); ++c) {
      if (last.cell(gridRow, c).shown() != ' ') return true;
    }
    return false;
  };
  for (int frameRow = view.first + view.rows - 1; frameRow >= view.first; --frameRow) {
    if (!showsText(frameRow + 1)) return EndHintPlace{frameRow - view.first + view.top + 1, column};
  }
  return std::nullopt;
}

std::string endHintAt(EndHintPlace place) {
  return "\x1b[0m\x1b[" + std::to_string(place.row) + ";" + std::to_string(place.column) + "H" + kEndHint;
}

// xterm's window operations 22 and 23 (push and pop the title), which VTE,
// kitty, foot, tmux and others share; a terminal without them ignores them.
std::string endHintInTitle() { return std::string("\x1b[22;0t\x1b]2;") + kEndHint + "\x1b\\"; }

std::string restoredTitle() { return kTitleRestore; }

}  // namespace spiel::term
