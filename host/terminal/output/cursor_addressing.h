// Whether a terminal places the cursor as the game's frames do, as its
// terminfo entry says.
#pragma once

namespace spiel::term {

// True when the terminfo entry of `term` moves the cursor with the ANSI
// sequence ESC [ row ; column H, the one the frames are written with. False
// when the database knows `term` and its entry has no cursor addressing (cup)
// or another form of it (a VT52's ESC Y, an HP's ESC & a); a terminal it does
// not know is taken to have the ANSI form.
bool canPositionCursor(const char* term);

}  // namespace spiel::term
