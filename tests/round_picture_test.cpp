// Whole round pictures against committed references, pixel by pixel: the
// cabinet, the panels of the last flash, the symbols and the texts over them.
// The references are the replay tool's picture at the first wait of each
// script in tests/golden. After a deliberate change of the pictures, look at
// the new ones and regenerate them with (from the source tree, BUILD being the
// build directory):
//   for s in tests/golden/*.script; do BUILD/spielautomat-replay "$s" /tmp/golden && cp /tmp/golden/wait-0002.png "${s%.script}.png"; done
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/scripted/capture.h"
#include "tests/game_support.h"

namespace spiel {
namespace {

void writeActual(const Snapshot& shot, const std::string& path) {
  writeIndexedPng(IndexedPicture{shot.width, shot.height, shot.pixels, shownColours(Display(shot.mode))}, path);
}

class RoundPicture : public ::testing::TestWithParam<const char*> {};

TEST_P(RoundPicture, MatchesItsReference) {
  const std::string base = std::string(SPIEL_SOURCE_DIR) + "/tests/golden/round-" + GetParam();
  const std::string script = testing::fileText(base + ".script");
  ASSERT_FALSE(script.empty()) << "no script " << base << ".script";
  const IndexedPicture reference = readIndexedPng(base + ".png");
  ASSERT_FALSE(reference.pixels.empty()) << "no indexed reference " << base << ".png";

  const PlayedGame game = playScript(script, /*keepPages=*/true);
  ASSERT_GE(game.record.waits.size(), 2u) << "the round reaches a wait";
  const Snapshot& shot = game.record.waits[1];
  ASSERT_EQ(shot.mode, DisplayMode::Mode9);
  ASSERT_EQ(std::make_pair(shot.width, shot.height), std::make_pair(reference.width, reference.height));

  size_t differing = 0;
  int firstX = -1, firstY = -1;
  for (size_t i = 0; i < shot.pixels.size(); ++i) {
    if (shot.pixels[i] == reference.pixels[i]) continue;
    if (differing++ == 0) {
      firstX = static_cast<int>(i % static_cast<size_t>(shot.width));
      firstY = static_cast<int>(i / static_cast<size_t>(shot.width));
    }
  }
  if (differing != 0) {
    const std::string actual = std::string(SPIEL_BINARY_DIR) + "/round-" + GetParam() + "-actual.png";
    writeActual(shot, actual);
    const size_t at = static_cast<size_t>(firstY) * shot.width + firstX;
    ADD_FAILURE() << differing << " pixels differ, the first at (" << firstX << ", " << firstY << "): got colour "
                  << int{shot.pixels[at]} << ", expected " << int{reference.pixels[at]}
                  << "; the actual picture is " << actual;
  }
}

INSTANTIATE_TEST_SUITE_P(Rounds, RoundPicture,
                         ::testing::Values("no-pair", "solid-shapes", "three-rings", "losing-combination"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           std::string name;
                           for (const char* c = param.param; *c; ++c) {
                             if (*c != '-') name += *c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace spiel
