// How a whole round consumes the random source: the reseed, the spin's 66
// steps without a redraw and the quiz draw; and what carries over to the next.
#include <gtest/gtest.h>

#include "game/random_source.h"
#include "game/round.h"
#include "host/scripted/script.h"
#include "host/scripted/scripted_host.h"
#include "screen/screen.h"
#include "tests/random_steps.h"

namespace spiel {
namespace {

using testing::stepsBetween;

GameState startedGame() {
  GameState game;
  game.target = 40;
  game.money = 20;
  return game;
}

TEST(RoundDraws, ARoundWithoutRedrawOrBonusTakes67Steps) {
  // 10:00:01.60 reseeds to 0xD4D200: reels 1 1 5, no colour 0, quiz draw 3 (no quiz).
  const ScriptResult parsed = parseScript("clock 10:00:01.60\nkeys \\r\n");
  ASSERT_TRUE(parsed.ok);
  ScriptedHost host(parsed.script);
  Screen screen(host);
  RandomSource random;
  GameState game = startedGame();
  EXPECT_TRUE(playRound(game, screen, random));
  EXPECT_EQ(game.reels, (std::array<int16_t, 3>{1, 1, 5}));
  EXPECT_EQ(game.quizDraw, 3);
  EXPECT_EQ(game.money, 20.0f) << "20 - 1 + 1 point";
  EXPECT_EQ(stepsBetween(0xD4D200, random.state()), 67);
}

TEST(RoundDraws, TheLowByteCarriesIntoTheNextRound) {
  const ScriptResult parsed = parseScript("clock 10:00:01.60\nclock 10:00:01.60\nkeys \\r\nkeys \\r\n");
  ASSERT_TRUE(parsed.ok);
  ScriptedHost host(parsed.script);
  Screen screen(host);
  RandomSource random;
  GameState game = startedGame();
  ASSERT_TRUE(playRound(game, screen, random));
  const uint32_t afterFirst = random.state();
  const auto firstReels = game.reels;
  (void)playRound(game, screen, random);  // how it ends does not matter: the reels come first
  // The same reading sets the same bits 8..23; the low byte is the one the
  // first round left, so the second spin starts elsewhere.
  RandomSource second;
  second.setState(0xD4D200 | (afterFirst & 0xFF));
  GameState model;
  drawReels(model, second);
  EXPECT_EQ(game.reels, model.reels);
  EXPECT_NE(afterFirst & 0xFF, 0u) << "the example needs a low byte other than the first round's";
  EXPECT_NE(game.reels, firstReels);
}

}  // namespace
}  // namespace spiel
