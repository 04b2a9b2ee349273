// The repayment window on its own: its length in prints and the poll after it.
#include "game/credit.h"

#include <gtest/gtest.h>

#include "host/scripted/scripted_host.h"
#include "tests/game_support.h"

namespace spiel {
namespace {

// The base for both tests: a fresh game, so money and debt start at 0, on a screen already in mode
// 9.
struct Window {
  explicit Window(Script script = {}) : host(std::move(script)) { screen.setGraphicsMode(9); }
  // Must stay above screen: members are initialised in declaration order, and screen is built from
  // host.
  ScriptedHost host;
  Screen screen{host};
  GameState game;
};

TEST(RepaymentWindow, Lasts251PrintsOfTheHint) {
  Window w;
  // Read after the fixture is built, so presents made during setup stay out of the difference.
  const uint64_t before = w.host.presents();
  EXPECT_TRUE(offerRepayment(w.game, w.screen));
  EXPECT_EQ(w.host.presents() - before, 251u) << "one present a print, nothing else";
  EXPECT_EQ(w.game.pauseCounter, 251.0f);
  EXPECT_EQ(w.screen.display().cursor().row, 4);
  EXPECT_EQ(w.host.waits(), 0) << "without a key the window asks nothing";
}

TEST(RepaymentWindow, PollsAfterItsLastPrint) {
  Script script;
  script.chunks.push_back(keysOf("5\\r"));
  Window w(std::move(script));
  // Present numbers run on from setup, hence the sum: the z arrives in the 251st present from
  // here, and the scripted "5\r" then answers the amount question.
  w.host.typeDuringPresent(w.host.presents() + 251, keysOf("z"));
  EXPECT_TRUE(offerRepayment(w.game, w.screen));
  EXPECT_EQ(w.game.repayAmount, 5) << "a z typed during the last print opens the repayment";
  EXPECT_EQ(w.game.debt, -5);
  EXPECT_EQ(w.game.money, -5.0f);
}

}  // namespace
}  // namespace spiel
