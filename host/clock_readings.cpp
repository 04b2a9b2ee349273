/*
 * Turns text into times of day and hands them out one per reseed. A list is split at its commas
 * and refused as a whole if one piece fails; the clock keeps a count of its reads to pick the next
 * reading, and falls back to the local time when it holds none.
 */
#include "host/clock_readings.h"

#include <array>
#include <cassert>
#include <utility>

#include "host/local_clock.h"

namespace spiel {

std::optional<TimeOfDay> parseTimeOfDay(std::string_view s) {
  if (s.size() != 11 || s[2] != ':' || s[5] != ':' || s[8] != '.') return std::nullopt;
  std::array<int, 4> parts{};
  for (size_t i = 0; i < parts.size(); ++i) {
    // The pairs of digits start at 0, 3, 6 and 9, each followed by a separator or the end.
    const char hi = s[i * 3], lo = s[i * 3 + 1];
    if (hi < '0' || hi > '9' || lo < '0' || lo > '9') return std::nullopt;
    parts[i] = (hi - '0') * 10 + (lo - '0');
  }
  // Hundredths need no check, since two digits reach at most 99.
  if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  return TimeOfDay{parts[0], parts[1], parts[2], parts[3]};
}

std::optional<std::vector<TimeOfDay>> parseClockReadings(std::string_view text) {
  std::vector<TimeOfDay> readings;
  for (;;) {
    const size_t comma = text.find(',');
    // Without a comma the piece is the whole rest. Empty text, or the end after a trailing comma,
    // gives an empty piece, which is refused.
    const std::optional<TimeOfDay> reading = parseTimeOfDay(text.substr(0, comma));
    if (!reading) return std::nullopt;
    readings.push_back(*reading);
    if (comma == std::string_view::npos) return readings;
    text.remove_prefix(comma + 1);
  }
}

TimeOfDay readingForReseed(const std::vector<TimeOfDay>& readings, size_t n) {
  assert(!readings.empty() && "a reading for a reseed needs at least one reading");
  return readings[n < readings.size() ? n : readings.size() - 1];
}

std::optional<TimeOfDay> ReseedClock::nextFixed() {
  if (fixed_.empty()) return std::nullopt;
  return readingForReseed(fixed_, reads_++);
}

TimeOfDay ReseedClock::read() {
  if (std::optional<TimeOfDay> fixed = nextFixed()) return *fixed;
  return localTimeOfDay();
}

std::optional<ReseedClock> reseedClockFromSetting(const char* value) {
  if (value == nullptr || *value == '\0') return ReseedClock{};
  std::optional<std::vector<TimeOfDay>> readings = parseClockReadings(value);
  if (!readings) return std::nullopt;
  return ReseedClock(std::move(*readings));
}

}  // namespace spiel
