// The attention quiz: in two of ten rounds the player is asked for the balance.
#pragma once

#include "game/game_state.h"
#include "game/random_source.h"
#include "screen/screen.h"

namespace spiel {

// False when the game is over: the Screen stopped while the question waited.
[[nodiscard]] bool runAttentionQuiz(GameState& game, Screen& screen, RandomSource& random);

}  // namespace spiel
