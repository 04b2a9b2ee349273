// Kept apart: <term.h> defines a macro for every capability name.
#include "host/terminal/output/terminfo_output.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

namespace spiel::term {
namespace {

// Whether a capability is there and has the form the writer sends.
bool isString(const char* capability, const char* form) {
  return capability != nullptr && capability != reinterpret_cast<const char*>(-1) && std::strcmp(capability, form) == 0;
}

}  // namespace

TerminfoOutput readTerminfoOutput(const char* term) {
  int found = 0;
  if (term == nullptr || setupterm(term, STDOUT_FILENO, &found) != OK) return {};
  TerminfoOutput out;
  out.colours = tigetnum("colors");  // -1 absent, -2 not a number capability
  if (out.colours < 0) out.colours = -1;
  out.eraseCharacters = isString(tigetstr("ech"), "\x1b[%p1%dX") && tigetflag("bce") > 0;
  out.repeat = isString(tigetstr("rep"), "%p1%c\x1b[%p2%{1}%-%db");
  // tmux's own entries leave these out, though tmux has them (ECH clearing
  // in the current background): checked with tmux 3.3.
  if (std::string_view(term).starts_with("tmux")) out.eraseCharacters = out.repeat = true;
  del_curterm(cur_term);
  cur_term = nullptr;
  return out;
}

}  // namespace spiel::term
