// Turns frames into the escape sequences that put them on the terminal,
// sending only the cells that differ from what it already shows.
#pragma once

#include <string>
#include <string_view>

#include "host/terminal/output/frame.h"
#include "host/terminal/picture/colour_depth.h"

namespace spiel::term {

// Shown instead of the game while the terminal is smaller than the frame.
inline constexpr std::string_view kTooSmallText =
    "Das Terminal ist zu klein: mindestens 80 \xC3\x97 24 Zeichen.";

// What the writer may send besides text, cursor addressing and SGR.
struct WireFormat {
  WireFormat(ColourDepth d = ColourDepth::Indexed256, bool erase = false, bool rep = false)
      : depth(d), eraseCharacters(erase), repeat(rep) {}
  ColourDepth depth;
  // ECH clears in the current background (terminfo's ech and bce).
  bool eraseCharacters;
  // REP repeats the last character written (terminfo's rep); used for ASCII only.
  bool repeat;
};

// The bytes that change the terminal from showing `shown` to showing `next`,
// both through `view` (frame row view.first on the terminal's row view.top,
// frame column 0 on its column view.left). Without `shown` (the first frame,
// after a resize or a return from the background) the screen is cleared and
// every cell is written. Empty when nothing changed. Leaves the cursor
// position and the colours undefined. The terminal is in raw mode: a line
// feed moves the cursor down and no more.
std::string frameUpdate(const Frame* shown, const Frame& next, WireFormat wire, FrameView view = {});

// Clears the screen and shows kTooSmallText on its first row.
std::string tooSmallNotice();

// UTF-8 of a character; control characters and non-characters become a blank.
void appendPrintable(std::string& out, char32_t ch);

}  // namespace spiel::term
