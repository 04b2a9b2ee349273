// Kept apart: <term.h> defines a macro for every capability name.
#include "host/terminal/terminfo_output.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstring>

namespace spiel::term {

TerminfoOutput readTerminfoOutput(const char* term) {
  int found = 0;
  if (term == nullptr || setupterm(term, STDOUT_FILENO, &found) != OK) return {};
  TerminfoOutput out;
  out.colours = tigetnum("colors");  // -1 absent, -2 not a number capability
  if (out.colours < 0) out.colours = -1;
  const char* ech = tigetstr("ech");
  const bool hasEch = ech != nullptr && ech != reinterpret_cast<const char*>(-1) && std::strcmp(ech, "\x1b[%p1%dX") == 0;
  out.eraseCharacters = hasEch && tigetflag("bce") > 0;
  del_curterm(cur_term);
  cur_term = nullptr;
  return out;
}

}  // namespace spiel::term
