// Plays the game in an SDL2 window.
#pragma once

#include <memory>

#include "screen/host.h"

namespace spiel {

// nullptr when no window can be opened (no display).
std::unique_ptr<Host> openWindowHost();

}  // namespace spiel
