// The line editor's beep: about 800 Hz for 200 ms, a square wave whose edges
// are rounded so that it does not click or buzz.
#pragma once

#include <cstdint>
#include <vector>

namespace spiel {

inline constexpr double kBeepHertz = 800.0;
inline constexpr double kBeepSeconds = 0.2;
inline constexpr int16_t kBeepPeak = 6000;  // well below full scale: a beep, not an alarm

// Signed 16-bit mono samples at `sampleRate`.
std::vector<int16_t> beepTone(int sampleRate);

}  // namespace spiel
