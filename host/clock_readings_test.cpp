/*
 * Covers the parser, the choice of a reading for each reseed, and the clock built from a setting.
 * Readings are turned back into text before they are compared, so a failed check prints times, and
 * a refused list has a word of its own.
 */
#include "host/clock_readings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <string>

namespace spiel {
namespace {

std::string shown(const TimeOfDay& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", t.hours, t.minutes, t.seconds, t.hundredths);
  return text;
}

std::string shown(const std::optional<std::vector<TimeOfDay>>& readings) {
  if (!readings) return "refused";
  std::string out;
  // The separator depends on what has been written so far, so the first reading gets no comma.
  for (const TimeOfDay& t : *readings) out += (out.empty() ? "" : ",") + shown(t);
  return out;
}

TEST(ClockReadings, ListsAreReadOrRefusedWhole) {
  struct Case {
    const char* text;
    const char* expected;  // the readings as HH:MM:SS.CC, or "refused"
  };
  // Several refusals reach one particular check: "+1:00:00.00" has the right length and separators
  // and fails only on its digits, while "10:00:00,00" is split at the comma and fails because
  // "10:00:00" is too short.
  const Case cases[] = {
      {"10:00:00.50", "10:00:00.50"},
      {"00:00:00.00", "00:00:00.00"},
      {"23:59:59.99", "23:59:59.99"},
      {"21:02:24.00,07:30:05.01,12:00:00.00", "21:02:24.00,07:30:05.01,12:00:00.00"},
      {"", "refused"},
      {"24:00:00.00", "refused"},
      {"10:60:00.00", "refused"},
      {"10:00:60.00", "refused"},
      {"10:00:00", "refused"},
      {"10:00:00.5", "refused"},
      {"10:00:00.500", "refused"},
      {"1:00:00.00", "refused"},
      {"10-00-00.00", "refused"},
      {"10:00:00,00", "refused"},
      {"+1:00:00.00", "refused"},
      {" 10:00:00.00", "refused"},
      {"10:00:00.00 ", "refused"},
      {"10:00:00.00,", "refused"},
      {",10:00:00.00", "refused"},
      {"10:00:00.00,,11:00:00.00", "refused"},
      {"10:00:00.00,nonsense", "refused"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown(parseClockReadings(c.text)), c.expected) << "for '" << c.text << "'";
  }
}

TEST(ClockReadings, EachReseedTakesTheNextReadingAndTheLastRepeats) {
  const std::vector<TimeOfDay> readings = *parseClockReadings("01:00:00.00,02:00:00.00,03:00:00.00");
  // Three readings for five reseeds, so the last two expectations repeat the third.
  const char* expected[] = {"01:00:00.00", "02:00:00.00", "03:00:00.00", "03:00:00.00", "03:00:00.00"};
  for (size_t n = 0; n < std::size(expected); ++n) {
    EXPECT_EQ(shown(readingForReseed(readings, n)), expected[n]) << "reseed " << n;
  }
  // The clock has to give the same sequence from its own count as the function gives for an
  // explicit n.
  ReseedClock clock(readings);
  for (size_t n = 0; n < std::size(expected); ++n) {
    EXPECT_EQ(shown(clock.read()), expected[n]) << "read " << n;
  }
  // The count is past the end of the list by now; only resetting it brings the first reading back.
  clock.restart();
  EXPECT_EQ(shown(clock.read()), "01:00:00.00") << "after a restart";
}

TEST(ClockReadings, AnUnsetOrEmptySettingKeepsTheLocalTimeAndAMalformedOneIsRefused) {
  // Only the presence of a clock is checked here, because the local time it would report is
  // different on each run.
  EXPECT_TRUE(reseedClockFromSetting(nullptr).has_value());
  EXPECT_TRUE(reseedClockFromSetting("").has_value());
  EXPECT_FALSE(reseedClockFromSetting("10:00").has_value());
  std::optional<ReseedClock> fixed = reseedClockFromSetting("10:00:00.50,11:00:00.00");
  ASSERT_TRUE(fixed.has_value());
  EXPECT_EQ(shown(fixed->read()), "10:00:00.50");
  EXPECT_EQ(shown(fixed->read()), "11:00:00.00");
  EXPECT_EQ(shown(fixed->read()), "11:00:00.00");
}

}  // namespace
}  // namespace spiel
