#include "host/terminal/modes/end_hint.h"

#include "host/end_hint.h"

namespace spiel::term {

std::string endHintOnRow(int row) {
  return "\x1b[0m\x1b[" + std::to_string(row) + ";1H" + kEndHint;
}

// xterm's window operations 22 and 23 (push and pop the title), which VTE,
// kitty, foot, tmux and others share; a terminal without them ignores them.
std::string endHintInTitle() { return std::string("\x1b[22;0t\x1b]2;") + kEndHint + "\x1b\\"; }

std::string restoredTitle() { return kTitleRestore; }

}  // namespace spiel::term
