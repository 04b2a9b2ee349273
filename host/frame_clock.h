// The 60 Hz frame clock of the interactive hosts: every page shows on a tick
// of its own, the first tick after the one the page before showed on. A page
// shown up to one tick late keeps the schedule, so slow frames do not
// stretch a run of pages. A page that stands unchanged for some ticks (the
// game says how many) passes them in one sleep. Times are nanoseconds of any
// steady clock; the clock reads no time itself.
#pragma once

#include <cstdint>

namespace spiel {

class FrameClock {
 public:
  static constexpr int64_t kTicksPerSecond = 60;

  // When the next page may show: the first tick after the last page's, or
  // `now` when that tick has already passed (or the ticks start with it).
  int64_t nextShowTime(int64_t now) const;
  // The next page showed at `at`. The first one after a start sets where the ticks lie.
  void shown(int64_t at);

  // Whether the next page may go by without a wake-up: the last page's tick has come.
  bool mayPass(int64_t now) const { return started_ && now >= tickTime(lastTick_); }
  // The next page went by, undrawn, on its own tick.
  void passed() { ++lastTick_; }

  // When the last page, standing `ticks` ticks more, has stood them.
  int64_t standEnd(int ticks, int64_t now) const;
  // It stood them; `end` is what standEnd said.
  void stood(int ticks, int64_t end);

  // The ticks start again with the next page (after a wait for a key, so that
  // its echo shows at once and no run of pages catches up on the wait).
  void restart() { started_ = false; }

 private:
  int64_t tickTime(int64_t tick) const;

  bool started_ = false;
  int64_t origin_ = 0;
  int64_t lastTick_ = 0;  // the tick the last shown page counts for
  int64_t lastShownAt_ = 0;  // when the last page showed
};

}  // namespace spiel
