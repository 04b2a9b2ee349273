// Plays the game in the terminal the program was started from.
#pragma once

#include <memory>

#include "screen/host.h"

namespace spiel {

// nullptr when standard input and output are not both terminals.
std::unique_ptr<Host> openTerminalHost();

}  // namespace spiel
