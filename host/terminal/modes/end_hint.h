// What the terminal shows beside the last screen while it waits for a key:
// the hint on the screen, and in a terminal with no row to spare below the
// game also in its title, which is saved first and put back afterwards.
#pragma once

#include <optional>
#include <string>

#include "host/terminal/output/frame.h"
#include "screen/display.h"

namespace spiel::term {

// Where the hint stands, counted from 1.
struct EndHintPlace {
  int row = 0, column = 0;
  friend bool operator==(const EndHintPlace&, const EndHintPlace&) = default;
};

// The hint's place for the last screen `last`, its frame at `view` on a
// terminal of `rows`: centred under the game, on the row below it where the
// terminal has one, else on the game's lowest row that shows no text (at 80 x
// 25 and 80 x 24 the cabinet's base gives way there); none when every row
// shows text.
std::optional<EndHintPlace> endHintPlace(const Display& last, const FrameView& view, int rows);

// The hint at `place` in the terminal's default colours.
std::string endHintAt(EndHintPlace place);
// Saves the title on the terminal's title stack and shows the hint there.
std::string endHintInTitle();
// The title as it was before endHintInTitle (xterm's window operation 23,
// which pops the title stack); the terminal guard writes it too, on the ways
// out that do not pass through the host.
inline constexpr char kTitleRestore[] = "\x1b[23;0t";
std::string restoredTitle();

}  // namespace spiel::term
