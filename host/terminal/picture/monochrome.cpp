// The game's texts are light on dark and its picture is flat areas and
// outlines, so two levels keep both readable.
#include "host/terminal/picture/monochrome.h"

#include "host/terminal/picture/colour_depth.h"

namespace spiel::term {
namespace {

// The symbols the picture converter draws with: the block elements and the sextants.
bool isBlockSymbol(char32_t ch) { return (ch >= 0x2580 && ch <= 0x259F) || (ch >= 0x1FB00 && ch <= 0x1FB3B); }

}  // namespace

TermCell monochrome(TermCell cell) {
  const bool ink = isLight(cell.fg), paper = isLight(cell.bg);
  const bool symbol = cell.ch == U' ' || isBlockSymbol(cell.ch);
  if (symbol && ink == paper) cell.ch = ink ? kFullBlock : U' ';
  // Reversed, the lit background shows in the terminal's foreground.
  const bool reversed = symbol ? !ink && paper : paper;
  if (cell.style == CellStyle::Plain && reversed) cell.style = CellStyle::Reverse;
  cell.fg = kMonoInk;
  cell.bg = kMonoPaper;
  return cell;
}

void toMonochrome(Frame& frame) {
  for (TermCell& cell : frame.cells) cell = monochrome(cell);
}

}  // namespace spiel::term
