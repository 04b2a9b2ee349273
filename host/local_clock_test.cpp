/*
 * Checks timeOfDayFrom with fixed broken-down times, so the results depend on neither the real
 * clock nor the time zone.
 */
#include "host/local_clock.h"

#include <gtest/gtest.h>

namespace spiel {
namespace {

TEST(LocalClock, BrokenDownTimeBecomesHundredths) {
  struct Case {
    const char* name;
    int hour, minute, second, millis;
    TimeOfDay expected;
  };
  // Milliseconds are divided by ten as integers: 999 gives 99 and 5 gives 0. Second 60 becomes 59,
  // while its 500 milliseconds still give 50.
  const Case cases[] = {
      {"midnight", 0, 0, 0, 0, {0, 0, 0, 0}},
      {"afternoon", 14, 7, 9, 999, {14, 7, 9, 99}},
      {"hundredths are cut, not rounded", 23, 59, 59, 5, {23, 59, 59, 0}},
      {"leap second", 23, 59, 60, 500, {23, 59, 59, 50}},
  };
  for (const Case& c : cases) {
    std::tm tm{};
    tm.tm_hour = c.hour;
    tm.tm_min = c.minute;
    tm.tm_sec = c.second;
    const TimeOfDay got = timeOfDayFrom(tm, c.millis);
    EXPECT_TRUE(got.hours == c.expected.hours && got.minutes == c.expected.minutes &&
                got.seconds == c.expected.seconds && got.hundredths == c.expected.hundredths)
        << c.name << ": got " << got.hours << ":" << got.minutes << ":" << got.seconds << "."
        << got.hundredths;
  }
}

}  // namespace
}  // namespace spiel
