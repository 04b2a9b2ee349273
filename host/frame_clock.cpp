#include "host/frame_clock.h"

#include <algorithm>

namespace spiel {
namespace {
constexpr int64_t kNanosPerSecond = 1'000'000'000;
}

// Rounded up, so that the tick a time falls on never comes out one early.
int64_t FrameClock::tickTime(int64_t tick) const {
  return origin_ + (tick * kNanosPerSecond + kTicksPerSecond - 1) / kTicksPerSecond;
}

int64_t FrameClock::nextShowTime(int64_t now) const {
  if (!started_) return now;
  // A clock that went back (it should not, being steady) leaves no page to
  // wait for a tick it already passed once.
  if (now < lastShownAt_) return now;
  return std::max(now, tickTime(lastTick_ + 1));
}

void FrameClock::shown(int64_t at) {
  // The first page after a start, or after a clock that went back, sets where the ticks lie.
  if (!started_ || at < lastShownAt_) {
    started_ = true;
    origin_ = at;
    lastTick_ = 0;
    lastShownAt_ = at;
    return;
  }
  lastShownAt_ = at;
  const int64_t tick = (at - origin_) * kTicksPerSecond / kNanosPerSecond;
  // A page that the host's work or a late wake-up pushed into the tick after
  // its own still counts as shown on its own tick, so the next one shows at
  // once and the pages keep their pace instead of losing that tick for good.
  // Later than that (a machine that was suspended, a host held up), the ticks
  // count from this page.
  const int64_t due = lastTick_ + 1;
  lastTick_ = tick == due + 1 ? due : std::max(lastTick_, tick);
}

int64_t FrameClock::standEnd(int ticks, int64_t now) const {
  if (!started_) return now + (int64_t{ticks} * kNanosPerSecond + kTicksPerSecond - 1) / kTicksPerSecond;
  return tickTime(lastTick_ + ticks);
}

void FrameClock::stood(int ticks, int64_t end) {
  if (!started_) {
    // A page that stood before any showed: the ticks start where it ended.
    started_ = true;
    origin_ = end;
    lastTick_ = 0;
    lastShownAt_ = end;
    return;
  }
  lastTick_ += ticks;
}

}  // namespace spiel
