// The words beside the picture in whole games: when they come, and that a
// host without a reader sees nothing of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/round.h"
#include "host/scripted/script.h"
#include "host/scripted/scripted_host.h"
#include "tests/game_support.h"

namespace spiel {
namespace {

// A scripted host with a reader: it keeps the words and the row 8 of the page
// at the moment each came.
class ListeningHost final : public ScriptedHost {
 public:
  using ScriptedHost::ScriptedHost;
  void describe(std::string_view words) override { heard.push_back({std::string(words), presents()}); }
  struct Heard {
    std::string words;
    uint64_t afterPresents;
  };
  std::vector<Heard> heard;
};

std::unique_ptr<ListeningHost> played(std::string_view scriptText) {
  ScriptResult parsed = parseScript(scriptText);
  EXPECT_TRUE(parsed.ok) << parsed.error;
  auto host = std::make_unique<ListeningHost>(std::move(parsed.script));
  runGame(*host);
  return host;
}

TEST(ReelWordsInAGame, EachSpinIsToldOnceItEnds) {
  // Two rounds, then the end at the continue question.
  auto host = played("clock 10:00:00.00\nkeys 40\\r\nkeys \\r\nkeys n\\r\n");
  ASSERT_TRUE(host->ended());
  ASSERT_EQ(host->heard.size(), 2u);
  for (const auto& h : host->heard) EXPECT_EQ(h.words.rfind("Die Fenster zeigen: ", 0), 0u) << h.words;
  EXPECT_LT(host->heard[0].afterPresents, host->heard[1].afterPresents);
}

TEST(ReelWordsInAGame, ALosingCombinationIsNamedWithItsMessage) {
  // Reels 2 6 1: the first losing combination.
  auto host = played("clock 10:00:09.44\nkeys 40\\r\nkeys n\\r\n");
  ASSERT_TRUE(host->ended());
  ASSERT_EQ(host->heard.size(), 2u);
  EXPECT_EQ(host->heard[0].words, "Die Fenster zeigen: Quadrat, gef\x81lltes Dreieck, Kreis.");
  EXPECT_EQ(host->heard[1].words, "Das ist die erste der drei Verlustkombinationen.");
  EXPECT_GT(host->heard[1].afterPresents, host->heard[0].afterPresents) << "the loss is told with its message";
}

TEST(ReelWordsInAGame, AHostWithoutAReaderPlaysTheSameGame) {
  const std::string script = "clock 10:00:09.44\nkeys 40\\r\nkeys n\\r\n";
  auto listening = played(script);
  PlayedGame plain = playScript(script);
  EXPECT_EQ(listening->presents(), plain.presents);
  EXPECT_EQ(listening->waits(), static_cast<int>(plain.record.waits.size()));
}

}  // namespace
}  // namespace spiel
