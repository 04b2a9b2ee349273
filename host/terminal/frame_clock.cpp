/*
 * Paces presents on a fixed grid of ticks, so rounding does not add up.
 */
#include "host/terminal/frame_clock.h"

#include <algorithm>

namespace spiel::term {

int64_t FrameClock::nextPresent(int64_t now) const {
  if (!lastTick_) return now;
  return std::max(now, startOf(*lastTick_ + 1));
}

}  // namespace spiel::term
