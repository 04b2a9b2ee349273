// Kept apart: <term.h> defines a macro for every capability name.
#include "host/terminal/cursor_addressing.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace spiel::term {

bool canPositionCursor(const char* term) {
  int found = 0;
  // On failure `found` is 1 for a hardcopy terminal, 0 for one the database
  // does not know (or a generic one), -1 when there is no database.
  if (setupterm(term, STDOUT_FILENO, &found) != OK) return found != 1;
  const char* cup = tigetstr("cup");
  const bool addressable = cup != nullptr && cup != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  cur_term = nullptr;
  return addressable;
}

}  // namespace spiel::term
