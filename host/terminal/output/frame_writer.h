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
  WireFormat(ColourDepth d = ColourDepth::Indexed256, bool erase = false, bool rep = false, bool block = true,
             bool brightGround = true)
      : depth(d), eraseCharacters(erase), repeat(rep), fullBlock(block), brightBackgrounds(brightGround) {}
  ColourDepth depth;
  // ECH clears in the current background (terminfo's ech and bce).
  bool eraseCharacters;
  // REP repeats the last character written (terminfo's rep); used for ASCII only.
  bool repeat;
  // The font holds the full block, so a blank may go out as one in the
  // foreground colour where that is shorter (a console font may lack it).
  bool fullBlock;
  // The bright colours show as backgrounds too. The Linux console shows
  // them only in the foreground, so there a cell whose background is bright
  // goes out the other way round where its symbol allows.
  bool brightBackgrounds;
};

// The bytes that change the terminal from showing `shown` to showing `next`,
// both through `view` (frame row view.first on the terminal's row view.top,
// frame column 0 on its column view.left). Without `shown` (the first frame,
// after a resize or a return from the background) the screen is cleared and
// every cell is written. Empty when nothing changed. Leaves the cursor
// position and the colours undefined. The terminal is in raw mode: a line
// feed moves the cursor down and no more.
std::string frameUpdate(const Frame* shown, const Frame& next, WireFormat wire, FrameView view = {});
// The same where the terminal shows `next` but for the cells of `changed`,
// those that look different (showSame): the bytes are the same as above
// for any frame that differs from `next` in those cells and looks the same in
// every other.
std::string frameUpdate(const CellMask& changed, const Frame& next, WireFormat wire, FrameView view = {});

// Whether the two cells look the same on the terminal, so that the writer
// sends nothing to turn one into the other: equal, blanks of one background,
// or a block symbol and its complement in the swapped colours.
bool showSame(const TermCell& a, const TermCell& b);

// Clears the screen and shows kTooSmallText on its first row.
std::string tooSmallNotice();

// UTF-8 of a character; control characters and non-characters become a blank.
void appendPrintable(std::string& out, char32_t ch);

}  // namespace spiel::term
