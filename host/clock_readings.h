// Fixed readings of the time of day, written HH:MM:SS.CC (hours, minutes,
// seconds, hundredths, two digits each), as scripts, SPIEL_CLOCK and the
// page's ?clock= give them. The n-th reading goes to the n-th reseed; the
// last one repeats, so one reading fixes every round.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "screen/host.h"

namespace spiel {

// One reading; nullopt when it is not HH:MM:SS.CC or out of the day's range.
std::optional<TimeOfDay> parseTimeOfDay(std::string_view text);

// Readings separated by commas, at least one; nullopt when any is malformed.
std::optional<std::vector<TimeOfDay>> parseClockReadings(std::string_view text);

// The reading for reseed `n` (counted from 0): the n-th, or the last once
// they run out. `readings` is not empty.
TimeOfDay readingForReseed(const std::vector<TimeOfDay>& readings, size_t n);

// The time of day an interactive host reports: the fixed readings when there
// are any, else the local time.
class ReseedClock {
 public:
  ReseedClock() = default;
  explicit ReseedClock(std::vector<TimeOfDay> fixed) : fixed_(std::move(fixed)) {}

  TimeOfDay read();
  // The next fixed reading; nullopt when there are none and the host reads
  // its own local time (the page asks the browser, not the C library's zones).
  std::optional<TimeOfDay> nextFixed();
  // A new game starts from the first reading again.
  void restart() { reads_ = 0; }

 private:
  std::vector<TimeOfDay> fixed_;
  size_t reads_ = 0;
};

// The clock of a setting such as SPIEL_CLOCK: `value` null or empty gives
// the local time, readings give them; nullopt when `value` is malformed.
std::optional<ReseedClock> reseedClockFromSetting(const char* value);

}  // namespace spiel
