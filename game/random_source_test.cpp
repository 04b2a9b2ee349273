/*
 * Checks the generator, the clock reading that reseeds it, and the reel and colour draws built on
 * it. Generator tests start from a chosen state and compare exact states or values, since a step
 * depends on nothing but the state before it. The clock reading is judged by a separate check in
 * integers, which is itself tried on wrong values first. The draw tests also compare the state or
 * step count afterwards, because one step more or less would shift all later draws.
 */
#include "game/random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/random_steps.h"

namespace spiel {
namespace {

// setState keeps the low 24 bits, so the states passed here are taken over unchanged.
RandomSource sourceAt(uint32_t state) {
  RandomSource random;
  random.setState(state);
  return random;
}

using testing::stepsBetween;

TEST(RandomSource, StartsAt050000AndStepsFromZero) {
  EXPECT_EQ(RandomSource{}.state(), 0x050000u);
  RandomSource random = sourceAt(0);
  // From state 0 the product vanishes and the step leaves just the increment, 12,820,163 or
  // 0xC39EC3. Both literals and their quotient are exact in single precision, so plain equality
  // holds.
  EXPECT_EQ(random.next(), 12'820'163.0f / 16'777'216.0f);
  EXPECT_EQ(random.state(), 0xC39EC3u);
  random.next();
  EXPECT_EQ(random.state(), 0x5B8E7Au);
  random.next();
  EXPECT_EQ(random.state(), 0x1B5B55u);
}

TEST(RandomSource, HasTheFullPeriod) {
  RandomSource random = sourceAt(RandomSource::kStartState);
  uint32_t steps = 0;
  // The test comes after the step because the start state is also the state to return to. The
  // bound on steps ends the loop at 2^24 + 1 if that state does not come back, so a wrong period
  // fails instead of hanging.
  do {
    random.next();
    ++steps;
  } while (random.state() != RandomSource::kStartState && steps <= (1u << 24));
  EXPECT_EQ(steps, 1u << 24);
}

TEST(RandomSource, ValueIsTheStateOver2To24) {
  // 0xC4C4EC steps to 0xFFFFFF, 0xCDF641 to 0.
  RandomSource top = sourceAt(0xC4C4EC);
  // The largest state gives (2^24 - 1) / 2^24, so next() stays below 1.
  EXPECT_EQ(top.next(), 1.0f - 0x1p-24f);
  RandomSource zero = sourceAt(0xCDF641);
  EXPECT_EQ(zero.next(), 0.0f);
  EXPECT_EQ(zero.state(), 0u);
}

TEST(RandomSource, DrawBelowAtTheLargestStateStaysBelowTheBound) {
  for (const int16_t n : std::array<int16_t, 4>{5, 6, 10, 16}) {
    RandomSource random = sourceAt(0xC4C4EC);
    // For 5 the product is 5 * 16,777,215 = 83,886,075, just short of 5 * 2^24, so the shift gives
    // 4.
    EXPECT_EQ(random.drawBelow(n), n - 1) << "bound " << n;
    EXPECT_EQ(random.state(), 0xFFFFFFu);
  }
}

TEST(RandomSource, DrawBelowIsTheFloorOfTheExactProduct) {
  RandomSource draws = sourceAt(0x123456);
  // Both sources start alike and take one step per pass, so they stay on the same state whatever
  // the bound is.
  RandomSource values = sourceAt(0x123456);
  for (int i = 0; i < 100'000; ++i) {
    const int16_t n = std::array<int16_t, 4>{5, 6, 10, 16}[static_cast<size_t>(i % 4)];
    const int16_t got = draws.drawBelow(n);
    // A 24-bit value times a bound of at most 16 fits a double exactly, so the floor sees no
    // rounding error.
    const auto expected = static_cast<int16_t>(std::floor(static_cast<double>(values.next()) * n));
    ASSERT_EQ(got, expected) << "step " << i << " bound " << n;
  }
}

TEST(ClockReading, RoundsHundredthsToSinglePrecision) {
  struct Case {
    const char* name;
    TimeOfDay time;
    float seconds;
  } cases[] = {
      {"midnight", {0, 0, 0, 0}, 0.0f},
      {"ten and a half", {10, 0, 0, 50}, 36000.5f},
      {"last hundredth", {23, 59, 59, 99}, 86399.9921875f},
      {"one hundredth", {0, 0, 0, 1}, 0.01f},
      {"noon", {12, 0, 0, 0}, 43200.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(secondsSinceMidnight(c.time), c.seconds) << c.name;
  }
}

// Whether f is the binary32 value nearest to hundredths / 100 (ties to even),
// decided in integers: f = m * 2^-s, and neighbours are compared at 2^-(s+1).
bool isNearestSingle(int64_t hundredths, float f) {
  int exponent = 0;
  const float fraction = std::frexp(f, &exponent);  // f = fraction * 2^exponent, fraction in [0.5, 1)
  // Scaling by 2^24 turns the fraction into the whole mantissa, from 2^23 up to 2^24 - 1. For
  // 36000.5 the exponent is 16, so s is 8 and m is 36000.5 * 256 = 9,216,128.
  const auto m = static_cast<int64_t>(std::ldexp(fraction, 24));
  const int s = 24 - exponent;
  // Limits the shift below to 37 bits; a day's hundredths are under 2^24, so the target stays
  // within 64 bits.
  if (s < 0 || s > 36) return false;
  // For 3,600,050 hundredths and s = 8 this is 3,600,050 * 512 = 1,843,225,600. That equals 100 *
  // 2 * 9,216,128, so the distance of 36000.5 is 0.
  const int64_t target = hundredths << (s + 1);  // 100 * value, at 2^-(s+1)
  const auto distance = [&](int64_t doubledMantissa) {
    const int64_t d = 100 * doubledMantissa - target;
    return d < 0 ? -d : d;
  };
  const int64_t own = distance(2 * m);
  const int64_t above = distance(2 * m + 2);
  // Just below a power of two the spacing halves.
  const int64_t below = distance(m == (int64_t{1} << 23) ? 2 * m - 1 : 2 * m - 2);
  if (own > above || own > below) return false;
  // At equal distance the even mantissa wins, so an odd one is not the correct rounding.
  if ((own == above || own == below) && (m & 1) != 0) return false;
  return true;
}

TEST(ClockReading, EveryHundredthOfTheDayIsCorrectlyRounded) {
  // The direct neighbours of the right reading must be rejected; otherwise the loop below would
  // prove nothing.
  ASSERT_FALSE(isNearestSingle(8'639'999, std::nextafter(86399.9921875f, 0.0f))) << "the check itself";
  ASSERT_FALSE(isNearestSingle(8'639'999, std::nextafter(86399.9921875f, 1e9f))) << "the check itself";
  for (int64_t h = 1; h < 24 * 60 * 60 * 100; ++h) {
    // An hour has 360,000 hundredths and a minute 6,000.
    const TimeOfDay time{static_cast<int>(h / 360000), static_cast<int>(h / 6000 % 60),
                         static_cast<int>(h / 100 % 60), static_cast<int>(h % 100)};
    const float f = secondsSinceMidnight(time);
    ASSERT_TRUE(isNearestSingle(h, f)) << h << " hundredths read as " << f;
  }
}

TEST(RandomSource, ReseedReplacesBits8To23AndKeepsTheLowByte) {
  struct Case {
    const char* name;
    uint32_t before;
    TimeOfDay time;
    uint32_t after;
  } cases[] = {
      // 36000.5 is 0x40E1941000000000 as a double: 0x40E1 ^ 0x9410 = 0xD4F1.
      {"first round at 10:00:00.50", 0x050000, {10, 0, 0, 50}, 0xD4F100},
      {"low byte carries over", 0x0500A7, {10, 0, 0, 50}, 0xD4F1A7},
      {"midnight clears the middle", 0xFFFF5A, {0, 0, 0, 0}, 0x00005A},
      // 1.0 is 0x3FF0000000000000: 0x3FF0 ^ 0x0000.
      {"one second", 0x123456, {0, 0, 1, 0}, 0x3FF056},
  };
  // The old bits 8 to 23 leave no trace: at midnight the pattern is all zeros, so 0xFFFF5A keeps
  // just its 0x5A.
  for (const Case& c : cases) {
    RandomSource random = sourceAt(c.before);
    random.reseedFromClock(c.time);
    EXPECT_EQ(random.state(), c.after) << c.name;
  }
}

TEST(Draws, FirstRoundAt10000050AfterTheReseed) {
  RandomSource random;
  random.reseedFromClock({10, 0, 0, 50});
  ASSERT_EQ(random.state(), 0xD4F100u);
  std::vector<uint32_t> states;
  // Looking ahead on a copy leaves the real source in place for the draws below. Six steps cover
  // three reels and three colours.
  RandomSource copy = random;
  for (int i = 0; i < 6; ++i) {
    copy.next();
    states.push_back(copy.state());
  }
  EXPECT_EQ(states, (std::vector<uint32_t>{0x48CBC3, 0xC0077A, 0x11F055, 0x6561C4, 0x3F8977, 0x239E5E}));

  GameState game;
  drawReels(game, random);
  // A reel is 1 + floor(6 * state / 2^24): 0x48CBC3 is about 0.284 of the range, which gives 1 + 1
  // = 2.
  EXPECT_EQ(game.reels, (std::array<int16_t, 3>{2, 5, 1}));
  drawOpeningLightColours(game, random);
  // A draw below 16 is the top hex digit of the state, so 0x6561C4, 0x3F8977 and 0x239E5E give 6,
  // 3 and 2.
  EXPECT_EQ(game.lightColours, (std::array<int16_t, 3>{6, 3, 2}));
  EXPECT_EQ(random.state(), 0x239E5Eu) << "no redraw takes a step";
}

// States found by search whose next draws below 16 begin with the listed zeros.
TEST(Draws, ColourRedrawOrders) {
  struct Case {
    const char* name;
    uint32_t state;
    bool opening;
    std::array<int16_t, 3> colours;
    int steps;
  } cases[] = {
      // Draws 0 0 9 0 8 2: the opening settles colour 1 (0, then 8) before colour 2
      // gets the 2; a later flash redraws colours 1 and 2 in one pass (0, 8) and
      // colour 1 again in the next (2).
      {"opening, colours 1 and 2 zero", 0x001C12, true, {8, 2, 9}, 6},
      {"flash, colours 1 and 2 zero", 0x001C12, false, {2, 8, 9}, 6},
      // Draws 0 9 0 15 0 2: colour 1 gets 15, colour 3 gets 0 and waits a pass for the 2.
      {"opening, colours 1 and 3 zero", 0x0011D0, true, {15, 9, 2}, 6},
      {"flash, colours 1 and 3 zero", 0x0011D0, false, {15, 9, 2}, 6},
      // Draws 10 0 0 9 6: the opening redraws colour 2 before colour 3.
      {"opening, colours 2 and 3 zero", 0x00000D, true, {10, 9, 6}, 5},
      // The first round at 10:00:00.50, after its reels: no zero, three steps.
      {"flash without a zero", 0x11F055, false, {6, 3, 2}, 3},
  };
  for (const Case& c : cases) {
    RandomSource random = sourceAt(c.state);
    GameState game;
    if (c.opening) {
      drawOpeningLightColours(game, random);
    } else {
      drawLightColours(game, random);
    }
    EXPECT_EQ(game.lightColours, c.colours) << c.name;
    // Three steps are the first draws, the rest are redraws; colours alone would not show a step
    // too many.
    EXPECT_EQ(stepsBetween(c.state, random.state()), c.steps) << c.name;
  }
}

TEST(Draws, ColoursAreAlways1To15AndReelsUniform1To6) {
  RandomSource random = sourceAt(0x2A2A2A);
  GameState game;
  // Seven counters let a symbol from 1 to 6 be its own index.
  std::array<int, 7> reelCounts{};
  for (int round = 0; round < 60'000; ++round) {
    drawReels(game, random);
    for (const int16_t reel : game.reels) {
      ASSERT_TRUE(reel >= 1 && reel <= 6) << "got reel " << reel;
      ++reelCounts[static_cast<size_t>(reel)];
    }
    if (round % 2 == 0) {
      drawOpeningLightColours(game, random);
    } else {
      drawLightColours(game, random);
    }
    for (const int16_t colour : game.lightColours) {
      ASSERT_TRUE(colour >= 1 && colour <= 15) << "got colour " << colour;
    }
  }
  for (int symbol = 1; symbol <= 6; ++symbol) {
    // 60,000 rounds of three reels are 180,000 draws, 30,000 for each of six symbols. The start
    // state is fixed, so the counts are the same in every run.
    EXPECT_NEAR(reelCounts[static_cast<size_t>(symbol)], 30'000, 1'000) << "symbol " << symbol;
  }
}

TEST(Draws, EqualReadingsDrawDifferentlyWithAnotherLowByte) {
  // The same clock reading turns these into 0xD4F100 and 0xD4F180, so the low byte alone separates
  // the two rounds.
  RandomSource first = sourceAt(0x000000);
  RandomSource second = sourceAt(0x000080);
  first.reseedFromClock({10, 0, 0, 50});
  second.reseedFromClock({10, 0, 0, 50});
  GameState a, b;
  drawReels(a, first);
  drawReels(b, second);
  drawOpeningLightColours(a, first);
  drawOpeningLightColours(b, second);
  EXPECT_TRUE(a.reels != b.reels || a.lightColours != b.lightColours);
}

}  // namespace
}  // namespace spiel
