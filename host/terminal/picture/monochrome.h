// A frame for a terminal without colours: every colour is lit or dark, and a
// cell shows its lit part in the terminal's own foreground by reverse video.
#pragma once

#include "host/terminal/output/frame.h"

namespace spiel::term {

// The colours of a default TermCell: what SGR 0 shows.
inline constexpr uint32_t kMonoInk = TermCell{}.fg, kMonoPaper = TermCell{}.bg;

// Recolours `frame` to kMonoInk on kMonoPaper: a block symbol keeps its shape
// when its two colours differ in lightness and becomes blank or a full block
// when they do not; a character shows reversed on a lit background.
void toMonochrome(Frame& frame);
// The same for one cell.
TermCell monochrome(TermCell cell);

}  // namespace spiel::term
