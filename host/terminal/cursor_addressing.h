// Whether a terminal can put the cursor anywhere, as its terminfo entry says.
#pragma once

namespace spiel::term {

// False only when the terminfo database knows `term` and its entry has no
// cursor addressing (cup); a terminal it does not know is taken to have it.
bool canPositionCursor(const char* term);

}  // namespace spiel::term
