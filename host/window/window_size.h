// The window's first size.
#pragma once

#include "host/viewport.h"

namespace spiel {

// 2x, 1.5x or 1x of 640x480, the largest that fits the usable desktop; 1x
// when none does.
Size initialWindowSize(Size usableDesktop);

}  // namespace spiel
