// The slot-machine cabinet on the 640 x 350 page, its light panels and the spin.
#pragma once

#include "game/game_state.h"
#include "game/random_source.h"
#include "screen/screen.h"

namespace spiel {

void drawCabinet(Screen& screen);
void flashLights(GameState& game, Screen& screen, RandomSource& random);
void animateSpin(GameState& game, Screen& screen, RandomSource& random);

}  // namespace spiel
