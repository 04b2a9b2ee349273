// What the terminal shows beside the last screen while it waits for a key:
// the hint on the row below the game where the terminal has one, else in the
// terminal's title, which is saved first and put back afterwards.
#pragma once

#include <string>

namespace spiel::term {

// The hint on `row` (counted from 1) in the terminal's default colours.
std::string endHintOnRow(int row);
// Saves the title on the terminal's title stack and shows the hint there.
std::string endHintInTitle();
// The title as it was before endHintInTitle (xterm's window operation 23,
// which pops the title stack); the terminal guard writes it too, on the ways
// out that do not pass through the host.
inline constexpr char kTitleRestore[] = "\x1b[23;0t";
std::string restoredTitle();

}  // namespace spiel::term
