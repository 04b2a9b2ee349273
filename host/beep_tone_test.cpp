#include "host/beep_tone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace spiel {
namespace {

TEST(BeepTone, ShapeOfTheTone) {
  for (const int rate : {44100, 48000}) {
    const std::vector<int16_t> s = beepTone(rate);
    ASSERT_EQ(s.size(), static_cast<size_t>(rate / 5)) << rate << " Hz: 200 ms of samples";

    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    // 800 Hz for 0.2 s: 160 periods, two sign changes each.
    EXPECT_NEAR(crossings, 320, 2) << rate << " Hz: got " << crossings << " sign changes";

    EXPECT_LE(std::abs(s.front()), 50) << rate << " Hz: the tone fades in";
    EXPECT_LE(std::abs(s.back()), 50) << rate << " Hz: the tone fades out";
    const auto peak = *std::max_element(s.begin(), s.end());
    EXPECT_LE(peak, kBeepPeak) << rate << " Hz";

    // Square, not sine: away from the fades most samples sit near the peak.
    const size_t fade = static_cast<size_t>(rate / 100);
    const auto nearPeak = std::count_if(s.begin() + static_cast<ptrdiff_t>(fade),
                                        s.end() - static_cast<ptrdiff_t>(fade),
                                        [](int16_t v) { return std::abs(v) >= kBeepPeak * 8 / 10; });
    const auto middle = static_cast<long>(s.size() - 2 * fade);
    EXPECT_GT(nearPeak * 10, middle * 7) << rate << " Hz: got " << nearPeak << " of " << middle
                                         << " samples within 80 % of the peak";
    // Soft edges: no jump from one extreme to the other between two samples.
    int steepest = 0;
    for (size_t i = 1; i < s.size(); ++i) steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
    EXPECT_LT(steepest, kBeepPeak) << rate << " Hz: got a step of " << steepest;
  }
}

}  // namespace
}  // namespace spiel
