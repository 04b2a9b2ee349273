// Credit when the money is gone, jail above the limit, and the repayment window.
#pragma once

#include "game/game_state.h"
#include "screen/screen.h"

namespace spiel {

inline constexpr int16_t kCreditLimit = 100;
// The repayment window: its hint is printed this many times; nothing else times it.
inline constexpr int kRepayHintPrints = 251;

// False when the game is over: credit refused, jail, or the Screen stopped
// while a question waited.
[[nodiscard]] bool offerCredit(GameState& game, Screen& screen);
// False when the Screen stopped while the repayment question waited.
[[nodiscard]] bool offerRepayment(GameState& game, Screen& screen);

}  // namespace spiel
