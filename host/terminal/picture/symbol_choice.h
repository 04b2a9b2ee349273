// Which block symbols the picture is drawn with, chosen by what the terminal
// is known to draw. A font that lacks a symbol shows a gap or a box where the
// picture's outlines should be, so sextants go only to terminals that draw
// them themselves whatever the font; the half blocks and quadrants are in
// every common monospace font, but not in every font of the Linux console,
// whose own map says what it holds.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "host/terminal/picture/picture_converter.h"

namespace spiel::term {

// What the environment says about the terminal; empty where a variable is unset.
struct TerminalIdentity {
  std::string_view term{};                // TERM
  std::string_view vteVersion{};          // VTE_VERSION: 6400 for VTE 0.64.0
  std::string_view termProgram{};         // TERM_PROGRAM
  std::string_view termProgramVersion{};  // TERM_PROGRAM_VERSION
  bool kittyWindow = false;             // KITTY_WINDOW_ID is set
  bool multiplexer = false;             // TMUX or STY is set: the terminal outside is not known
  bool canPositionCursor = true;        // from the terminal description (terminfo)
  // On the Linux console: the characters its font holds, if they could be read.
  std::optional<std::vector<char32_t>> consoleFont{};
};

// The symbols for the terminal, or none when it cannot show the game at all
// (TERM unset or "dumb", or no cursor addressing).
std::optional<SymbolSet> chooseSymbols(const TerminalIdentity& terminal);

// The identity of the terminal the program runs in, from its environment and
// the terminal description of TERM, and on the Linux console from the font of
// the console `out` is.
TerminalIdentity identifyTerminal(int out);

}  // namespace spiel::term
