// The 60 Hz frame clock of the interactive hosts: every page shows on a tick of its own, the first tick
// after the one the previous page showed on. A page shown up to one tick late
// keeps the schedule, so slow frames do not stretch a run of pages. Times are
// nanoseconds of any steady clock; the clock reads no time itself.
//
// A still page (one that shows nothing new, as the repayment window's hint
// printed again where it stands) needs no wake-up of its own: after a few of
// them in a row the host wakes only every few ticks, and the still pages whose
// ticks passed meanwhile go by at once, each counted on its own tick, so the
// run keeps its length. A key may end such a wait early, though never before
// the page's own tick.
//
// A host that would draw nothing for a changed page (the terminal shows it
// only with a later one) may let it go by without waking for it, counted on
// its own tick, so the game runs at most one tick ahead and keeps its pace.
#pragma once

#include <cstdint>
#include <optional>

namespace spiel {

enum class PageChange : uint8_t { Changed, Still };

class FrameClock {
 public:
  static constexpr int64_t kTicksPerSecond = 60;
  // A run of still pages this long (a fifth of a second) wakes the host
  // every kTicksPerStillWake ticks from then on; a shorter pause between two
  // changed pages keeps its wake-ups, so an animation never drops a frame for
  // one. A run that ends between two wake-ups ends late, by up to 16 ticks:
  // the game's two runs, the repayment window's 250 still pages and the 29 of
  // the pause after an interrupt, are 12 + 14 x 17 and 12 + 17, so both end
  // on their own ticks.
  static constexpr int64_t kStillPagesBeforeLateWakes = 12;
  static constexpr int64_t kTicksPerStillWake = 17;

  // When the next page may show: the first tick after the last shown page, or
  // `now` when that tick has already passed (or nothing has shown yet).
  int64_t nextShowTime(int64_t now) const;
  // For a still page late in a run of them, when the host has to wake at the
  // latest, kTicksPerStillWake ticks after the last page and after the page's
  // own tick; otherwise nothing, and the host wakes at nextShowTime.
  std::optional<int64_t> lateWakeTime(int64_t now, PageChange next);
  // A page showed at `at`. The first call sets where the ticks lie.
  void shown(int64_t at, PageChange change);
  // Whether the next page may go by without a wake-up: the last page's tick has come.
  bool mayPass(int64_t now) const { return started_ && now >= tickTime(lastTick_); }
  // The next page went by, undrawn, on its own tick.
  void passed() {
    stillRun_ = 0;
    ++lastTick_;
  }

 private:
  int64_t tickTime(int64_t tick) const;

  bool started_ = false;
  int64_t origin_ = 0;
  int64_t lastTick_ = 0;   // the tick the last shown page counts for
  int64_t stillRun_ = 0;   // still pages shown since the last changed one
  int64_t lateUntil_ = 0;  // pages shown up to this tick count on their own ticks
};

}  // namespace spiel
