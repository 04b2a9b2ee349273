// The 60 Hz frame clock of the interactive hosts: every page shows on a tick of its own, the first tick
// after the one the previous page showed on. A page shown up to one tick late
// keeps the schedule, so slow frames do not stretch a run of pages. Times are
// nanoseconds of any steady clock; the clock reads no time itself.
#pragma once

#include <cstdint>

namespace spiel {

class FrameClock {
 public:
  static constexpr int64_t kTicksPerSecond = 60;

  // When the next page may show: the first tick after the last shown page, or
  // `now` when that tick has already passed (or nothing has shown yet).
  int64_t nextShowTime(int64_t now) const;
  // A page showed at `at`. The first call sets where the ticks lie.
  void shown(int64_t at);

 private:
  int64_t tickTime(int64_t tick) const;

  bool started_ = false;
  int64_t origin_ = 0;
  int64_t lastTick_ = 0;  // the tick the last shown page counts for
};

}  // namespace spiel
