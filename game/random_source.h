// The game's one random source: a 24-bit linear congruential generator whose
// bits 8..23 are replaced from the clock at the start of every spin.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "game/game_state.h"
#include "screen/host.h"

namespace spiel {

// The time of day in seconds, formed in hundredths and rounded to binary32.
float secondsSinceMidnight(TimeOfDay time);

class RandomSource {
 public:
  static constexpr uint32_t kStartState = 0x050000;

  // Mixes the clock reading into bits 8..23; the low byte carries over.
  void reseedFromClock(TimeOfDay now);
  // One step; the new state / 2^24.
  float next();
  // One step; floor(value * n), in the exact integer form (state * n) >> 24.
  int16_t drawBelow(int16_t n);

  uint32_t state() const { return state_; }
  void setState(uint32_t state) { state_ = state & 0xFFFFFF; }

 private:
  void step();
  uint32_t state_ = kStartState;
};

void drawReels(GameState& game, RandomSource& random);
// Draws every listed colour that is 0 again, in list order, pass after pass,
// until none is 0. Colours above 0 take no step.
void redrawZeros(std::initializer_list<int16_t*> list, RandomSource& random);
void drawOpeningLightColours(GameState& game, RandomSource& random);
void drawLightColours(GameState& game, RandomSource& random);

}  // namespace spiel
