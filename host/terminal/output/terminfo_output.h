// What the terminal description (terminfo) says about the terminal's output.
#pragma once

namespace spiel::term {

struct TerminfoOutput {
  int colours = 0;               // its colour count; -1: none given; 0: TERM not in the database
  bool eraseCharacters = false;  // ECH (ech) that clears in the current background (bce)
  bool repeat = false;           // REP (rep)
};

TerminfoOutput readTerminfoOutput(const char* term);

}  // namespace spiel::term
