// Points for matching pairs, and the three combinations that lose everything.
#pragma once

#include <array>

#include "game/game_state.h"

namespace spiel {

class Screen;

struct LosingCombination {
  int16_t left, middle, right;
};

inline constexpr std::array<LosingCombination, 3> kLosingCombinations{{
    {Square, SolidTriangle, Ring},
    {SolidSquare, Triangle, Ring},
    {Square, Triangle, Disc},
}};

void scoreLowPairs(GameState& game);
void scoreHighPairs(GameState& game);
void addRoundPoints(GameState& game);
void applyLosingCombinations(GameState& game, Screen& screen);
void lossPause(GameState& game);

}  // namespace spiel
