// How many steps of the random source lead from one state to another, for the
// tests that count what a draw or a whole round consumes.
#pragma once

#include <cstdint>

#include "game/random_source.h"

namespace spiel::testing {

// The number of steps from `from` to `to`, or -1 when it is more than `limit`.
inline int stepsBetween(uint32_t from, uint32_t to, int limit = 1000) {
  RandomSource random;
  random.setState(from);
  for (int n = 0; n <= limit; ++n) {
    if (random.state() == to) return n;
    random.next();
  }
  return -1;
}

}  // namespace spiel::testing
