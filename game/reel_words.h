// The words beside the round's picture: what the reels show, for a player who
// cannot see them. They name what the picture shows and nothing more, so a
// player who listens learns what one who looks learns: the symbols, never the
// balance the attention quiz asks for.
#pragma once

#include <string>

#include "game/game_state.h"
#include "game/scoring.h"

namespace spiel {

class Screen;

// The name of a reel symbol as the rules call it ("Kreis", "gefülltes
// Quadrat", ...), code page 437.
std::string_view symbolName(int16_t symbol);
// "Die Fenster zeigen: Quadrat, gefülltes Dreieck, Kreis." for the reels left to right.
std::string reelWords(const std::array<int16_t, 3>& reels);
// Which of the three losing combinations, in the order the rules list them
// (0 the first), the reels came to.
std::string lossWords(size_t row);

// Tells the host's reader what the reels show once the spin is over.
void describeReels(const GameState& game, Screen& screen);

}  // namespace spiel
