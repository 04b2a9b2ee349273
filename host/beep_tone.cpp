#include "host/beep_tone.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace spiel {

std::vector<int16_t> beepTone(int sampleRate) {
  assert(sampleRate > 0 && "a sample rate is positive");
  const auto count = static_cast<size_t>(std::lround(kBeepSeconds * sampleRate));
  std::vector<int16_t> samples(count);
  // tanh of a steep sine is a square wave with rounded transitions; the fade
  // in and out keeps the start and the end from clicking.
  constexpr double kSteepness = 6.0;
  constexpr double kFadeSeconds = 0.005;
  const double norm = std::tanh(kSteepness);
  const double fadeSamples = kFadeSeconds * sampleRate;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double square = std::tanh(kSteepness * std::sin(2 * std::numbers::pi * kBeepHertz * t)) / norm;
    const double fromEdge = static_cast<double>(std::min(i, count - 1 - i));
    const double fade = fromEdge >= fadeSamples
                            ? 1.0
                            : 0.5 - 0.5 * std::cos(std::numbers::pi * fromEdge / fadeSamples);
    samples[i] = static_cast<int16_t>(std::lround(kBeepPeak * fade * square));
  }
  return samples;
}

}  // namespace spiel
