// Credit when the money is gone, jail above the limit, and the repayment window.
#pragma once

#include "game/game_state.h"
#include "screen/screen.h"

namespace spiel {

inline constexpr int16_t kCreditLimit = 100;

void offerCredit(GameState& game, Screen& screen);
void offerRepayment(GameState& game, Screen& screen);

}  // namespace spiel
