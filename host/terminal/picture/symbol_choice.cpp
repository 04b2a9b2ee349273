// The terminals known to draw the sextants themselves, and since when:
//   VTE (GNOME Terminal, Xfce Terminal, Tilix ...) from 0.64, VTE_VERSION 6400;
//   kitty, which draws every block element and sextant itself;
//   foot, which does the same;
//   WezTerm from 20210814-124438-54e29167 (its custom_block_glyphs, on by default).
// Konsole and Windows Terminal draw the block elements themselves but take
// the sextants from the font, so they get quadrants like every other terminal.
#include "host/terminal/picture/symbol_choice.h"

#include <charconv>
#include <cstdlib>

#include "host/terminal/output/cursor_addressing.h"
#include "host/terminal/picture/colour_depth.h"
#include "host/terminal/picture/console_font.h"

namespace spiel::term {
namespace {

constexpr long kFirstVteWithSextants = 6400;
constexpr long kFirstWezTermWithSextants = 20210814;  // its versions begin with the build date

// The number at the start of `text`, or 0.
long leadingNumber(std::string_view text) {
  long value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

bool drawsSextants(const TerminalIdentity& t) {
  if (t.multiplexer || t.term.starts_with("screen") || t.term.starts_with("tmux")) return false;
  if (!t.vteVersion.empty()) return leadingNumber(t.vteVersion) >= kFirstVteWithSextants;
  if (t.term == "xterm-kitty" || t.kittyWindow) return true;
  if (t.term.starts_with("foot")) return true;
  if (t.termProgram == "WezTerm") return leadingNumber(t.termProgramVersion) >= kFirstWezTermWithSextants;
  return false;
}

std::string_view variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view{} : std::string_view{value};
}

}  // namespace

std::optional<SymbolSet> chooseSymbols(const TerminalIdentity& terminal) {
  if (terminal.term.empty() || terminal.term == "dumb" || !terminal.canPositionCursor) return std::nullopt;
  if (isLinuxConsole(std::string(terminal.term).c_str())) return consoleSymbols(terminal.consoleFont);
  return drawsSextants(terminal) ? SymbolSet::Sextants : SymbolSet::Quadrants;
}

TerminalIdentity identifyTerminal(int out) {
  TerminalIdentity t;
  t.term = variable("TERM");
  t.vteVersion = variable("VTE_VERSION");
  t.termProgram = variable("TERM_PROGRAM");
  t.termProgramVersion = variable("TERM_PROGRAM_VERSION");
  t.kittyWindow = !variable("KITTY_WINDOW_ID").empty();
  t.multiplexer = !variable("TMUX").empty() || !variable("STY").empty();
  t.canPositionCursor = t.term.empty() || canPositionCursor(std::string(t.term).c_str());
  if (isLinuxConsole(std::string(t.term).c_str())) t.consoleFont = consoleFontCharacters(out);
  return t;
}

}  // namespace spiel::term
