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
  return std::max(now, tickTime(lastTick_ + 1));
}

std::optional<int64_t> FrameClock::lateWakeTime(int64_t now, PageChange next) {
  if (!started_ || next != PageChange::Still || stillRun_ < kStillPagesBeforeLateWakes || nextShowTime(now) <= now) {
    return std::nullopt;
  }
  // The pages up to the wake's tick will be shown late by the clock's own
  // choice, and still count on their ticks.
  lateUntil_ = std::max(lateUntil_, lastTick_ + kTicksPerStillWake);
  return tickTime(lateUntil_);
}

void FrameClock::shown(int64_t at, PageChange change) {
  stillRun_ = change == PageChange::Still ? stillRun_ + 1 : 0;
  if (!started_) {
    started_ = true;
    origin_ = at;
    lastTick_ = 0;
    return;
  }
  // A clock that went backwards counts as the tick already reached.
  const int64_t tick = std::max<int64_t>(0, at - origin_) * kTicksPerSecond / kNanosPerSecond;
  // A page that the host's work or a late wake-up pushed into the tick after
  // its own still counts as shown on its own tick, so the next one shows at
  // once and the pages keep their pace instead of losing that tick for good;
  // so does a page whose tick the clock let the host sleep through in a run
  // of still pages, even when that wake-up itself came late (a busy browser's
  // timer), by up to another kTicksPerStillWake ticks. Later than that (a
  // pause, a wait for a key) the ticks count from this page.
  const int64_t due = lastTick_ + 1;
  const bool sleptThrough = due <= lateUntil_ && tick <= lateUntil_ + kTicksPerStillWake;
  lastTick_ = tick > due && (tick == due + 1 || sleptThrough) ? due : std::max(lastTick_, tick);
}

}  // namespace spiel
