// The picture for a player who is sensitive to flashing: no pixel of it
// changes more often than three times a second (WCAG 2.3.1's general flash
// threshold), so a light panel that the game repaints every few ticks
// changes at most that often; a change that comes sooner is held back until
// its time. A cell that shows a character takes its pixels at once: text is
// never held. Once nothing is held back, the picture is the page as drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "screen/display.h"

namespace spiel {

class PageWrite;

class CalmPicture {
 public:
  // The least time between two changes of one pixel: well over a third of a
  // second, so that no second can hold four even when a host draws a change
  // a little after its time.
  static constexpr int64_t kLeastNsBetweenChanges = 400'000'000;

  // What to show of `page` at `now` (nanoseconds of a steady clock).
  const Display& shown(const Display& page, int64_t now);
  // When a change held back may show; none when the picture is the page as drawn.
  std::optional<int64_t> due() const { return due_; }
  // Forgets what was shown: the next picture is the page as drawn.
  void reset() { valid_ = false; }

 private:
  // Brings cell (row, column) of the picture towards the page's: its pixels
  // that may change now, or all of them for a new picture or a character.
  void takeCell(PageWrite& write, const Display& page, int row, int column, int64_t now, bool fresh);

  // Written only through PageWrite, so that its versions and stamps tell a
  // host what changed as a page's do.
  Display shown_;
  std::vector<int64_t> changedAt_;  // each pixel's last change that showed
  std::optional<int64_t> due_;
  bool valid_ = false;
};

}  // namespace spiel
