#include "game/random_source.h"

#include <cassert>
#include <cstdint>
#include <cstring>

namespace spiel {
namespace {

constexpr uint64_t kMultiplier = 16'598'013;  // 0xFD43FD
constexpr uint64_t kIncrement = 12'820'163;   // 0xC39EC3
constexpr uint32_t kStateMask = 0xFFFFFF;     // the state is 24 bits wide

constexpr int16_t kReelBound = 6;
constexpr int16_t kColourBound = 16;

}  // namespace

float secondsSinceMidnight(TimeOfDay time) {
  const int64_t hundredths =
      ((static_cast<int64_t>(time.hours) * 60 + time.minutes) * 60 + time.seconds) * 100 +
      time.hundredths;
  // The quotient in binary64 is close enough to the exact one that rounding it
  // to binary32 gives the correctly rounded reading: a day's hundredths fit in
  // 24 bits, so no binary64 result can sit on a binary32 halfway point unless
  // the exact quotient does.
  return static_cast<float>(static_cast<double>(hundredths) / 100.0);
}

void RandomSource::step() {
  // The product needs up to 48 bits; 64 hold it without loss.
  state_ = static_cast<uint32_t>((state_ * kMultiplier + kIncrement) & kStateMask);
}

void RandomSource::reseedFromClock(TimeOfDay now) {
  const double reading = secondsSinceMidnight(now);
  uint64_t pattern = 0;
  static_assert(sizeof pattern == sizeof reading, "a double is 64 bits");
  std::memcpy(&pattern, &reading, sizeof pattern);
  const auto high = static_cast<uint32_t>((pattern >> 48) & 0xFFFF);
  const auto middle = static_cast<uint32_t>((pattern >> 32) & 0xFFFF);
  state_ = ((high ^ middle) << 8) | (state_ & 0xFF);
}

float RandomSource::next() {
  step();
  // Exact: every 24-bit integer is a binary32 value, and so is its 2^-24 multiple.
  return static_cast<float>(state_) * 0x1p-24f;
}

int16_t RandomSource::drawBelow(int16_t n) {
  assert(n > 0 && "drawBelow needs a positive bound");
  step();
  return static_cast<int16_t>((static_cast<uint64_t>(state_) * static_cast<uint64_t>(n)) >> 24);
}

void drawReels(GameState& game, RandomSource& random) {
  for (int16_t& reel : game.reels) reel = static_cast<int16_t>(1 + random.drawBelow(kReelBound));
}

void redrawZeros(std::initializer_list<int16_t*> list, RandomSource& random) {
  for (;;) {
    for (int16_t* colour : list) {
      if (*colour == 0) *colour = random.drawBelow(kColourBound);
    }
    bool allAboveZero = true;
    for (const int16_t* colour : list) allAboveZero = allAboveZero && *colour > 0;
    if (allAboveZero) return;
  }
}

static void drawThreeColours(GameState& game, RandomSource& random) {
  for (int16_t& colour : game.lightColours) colour = random.drawBelow(kColourBound);
}

void drawOpeningLightColours(GameState& game, RandomSource& random) {
  auto& c = game.lightColours;
  drawThreeColours(game, random);
  redrawZeros({&c[0]}, random);
  redrawZeros({&c[1], &c[2]}, random);
}

void drawLightColours(GameState& game, RandomSource& random) {
  auto& c = game.lightColours;
  drawThreeColours(game, random);
  redrawZeros({&c[0], &c[1], &c[2]}, random);
}

}  // namespace spiel
