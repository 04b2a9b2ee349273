// The six reel symbols, drawn in black into one of the three reel windows.
#pragma once

#include "game/game_state.h"
#include "screen/screen.h"

namespace spiel {

void drawSymbol(Screen& screen, ReelWindow window, int16_t symbol);

}  // namespace spiel
