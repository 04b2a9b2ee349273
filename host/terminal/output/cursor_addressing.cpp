// Kept apart: <term.h> defines a macro for every capability name.
#include "host/terminal/output/cursor_addressing.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <string_view>

namespace spiel::term {
namespace {

// Row 5, column 10 in the ANSI form (terminfo counts from 0, the sequence from 1).
constexpr int kProbeRow = 4, kProbeColumn = 9;
constexpr std::string_view kAnsiProbe = "\x1b[5;10H";

// Whether `cup`, filled in for the probe position, is the ANSI sequence; the
// padding a slow terminal's entry asks for ($<5>) is no part of it.
bool ansiForm(const char* cup) {
  const char* filled = tiparm(cup, kProbeRow, kProbeColumn);
  if (filled == nullptr) return false;
  std::string_view rest = filled;
  if (!rest.starts_with(kAnsiProbe)) return false;
  rest.remove_prefix(kAnsiProbe.size());
  return rest.empty() || (rest.starts_with("$<") && rest.ends_with(">"));
}

}  // namespace

bool canPositionCursor(const char* term) {
  int found = 0;
  // On failure `found` is 1 for a hardcopy terminal, 0 for one the database
  // does not know (or a generic one), -1 when there is no database.
  if (setupterm(term, STDOUT_FILENO, &found) != OK) return found != 1;
  const char* cup = tigetstr("cup");
  const bool addressable = cup != nullptr && cup != reinterpret_cast<const char*>(-1) && ansiForm(cup);
  del_curterm(cur_term);
  cur_term = nullptr;
  return addressable;
}

}  // namespace spiel::term
