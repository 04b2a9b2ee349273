/*
 * Checks the scoring of a spin apart from the round loop: reels are set by hand on a fresh
 * GameState, the pair passes or the losing check run on it, and the changed fields are compared.
 * Points are held against expectedPoints and losses against kLosingRows, both written out apart
 * from the game's own tables. Six symbols on three reels make only 216 spins, so all are tried.
 * The losing check also prints, so its tests run a Screen on a ScriptedHost and read the display
 * back.
 */
#include "game/scoring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "game/texts.h"
#include "host/scripted/scripted_host.h"
#include "screen/screen.h"

namespace spiel {
namespace {

GameState withReels(int16_t left, int16_t middle, int16_t right) {
  GameState game;
  game.reels = {left, middle, right};
  return game;
}

// The points of a spin counted from its pairs: three alike are three pairs
// (3 points low, 6 high), else at most one pair (1 low, 2 high).
int16_t expectedPoints(const std::array<int16_t, 3>& r) {
  // Three alike must be tested first: the lines below return at the first matching pair and would
  // give reels 111 only 1 point instead of 3.
  if (r[0] == r[1] && r[1] == r[2]) return r[0] <= 3 ? 3 : 6;
  if (r[0] == r[1]) return r[0] <= 3 ? 1 : 2;
  if (r[0] == r[2]) return r[0] <= 3 ? 1 : 2;
  if (r[1] == r[2]) return r[1] <= 3 ? 1 : 2;
  return 0;
}

TEST(Scoring, NamedCases) {
  struct Case {
    const char* name;
    std::array<int16_t, 3> reels;
    int16_t lowPoints, highPoints;
  } cases[] = {
      {"three rings", {1, 1, 1}, 3, 0},
      {"three discs", {4, 4, 4}, 0, 6},
      {"outer squares", {2, 5, 2}, 1, 0},
      {"outer solid triangles", {6, 3, 6}, 0, 2},
      {"three different", {3, 4, 5}, 0, 0},
      {"inner triangles", {5, 3, 3}, 1, 0},
      {"left pair of solid squares", {5, 5, 1}, 0, 2},
      {"a shape and its filled partner", {1, 4, 2}, 0, 0},
  };
  for (const Case& c : cases) {
    GameState game = withReels(c.reels[0], c.reels[1], c.reels[2]);
    scoreLowPairs(game);
    // Checked between the passes, so that points given by the wrong one show: 4 4 4 must still
    // stand at 0 here and reach 6 only after the high pass.
    EXPECT_EQ(game.roundPoints, c.lowPoints) << c.name << ": low pass";
    scoreHighPairs(game);
    EXPECT_EQ(game.roundPoints, c.lowPoints + c.highPoints) << c.name << ": both passes";
  }
}

TEST(Scoring, EverySpinGivesThePointsOfItsPairs) {
  for (int16_t l = 1; l <= 6; ++l) {
    for (int16_t m = 1; m <= 6; ++m) {
      for (int16_t r = 1; r <= 6; ++r) {
        GameState game = withReels(l, m, r);
        scoreLowPairs(game);
        scoreHighPairs(game);
        EXPECT_EQ(game.roundPoints, expectedPoints(game.reels)) << "reels " << l << m << r;
      }
    }
  }
}

TEST(Scoring, PassesAddToThePointsAndWrapAt16Bits) {
  GameState game = withReels(6, 6, 6);
  game.roundPoints = 32766;
  scoreHighPairs(game);
  // The points are added pair by pair, 2 at a time: 32766 goes to -32768, -32766 and then -32764.
  EXPECT_EQ(game.roundPoints, -32764) << "32766 + 6 wraps";
}

TEST(Scoring, AddRoundPointsMovesPointsIntoMoney) {
  struct Case {
    const char* name;
    float money;
    int16_t points;
    float expected;
  } cases[] = {
      {"a win", 18, 3, 21},
      {"nothing won", 18, 0, 18},
      {"from below zero", -1, 2, 1},
  };
  for (const Case& c : cases) {
    GameState game;
    game.money = c.money;
    game.roundPoints = c.points;
    addRoundPoints(game);
    EXPECT_EQ(game.money, c.expected) << c.name;
    EXPECT_EQ(game.roundPoints, c.points) << c.name << ": points stay until the next round";
  }
}

// The three losing rows (left, middle, right), written out here so that a
// changed row of the game's table fails.
constexpr std::array<std::array<int16_t, 3>, 3> kLosingRows{{{2, 6, 1}, {5, 3, 1}, {2, 3, 4}}};

class LosingCombinations : public ::testing::Test {
 protected:
  // The text of screen row r, counted from 1, without its trailing blanks. In an empty row
  // find_last_not_of gives npos, and npos + 1 is 0, so the result is an empty string.
  std::string row(int r) const {
    std::string text;
    for (int c = 1; c <= screen.display().columns(); ++c) {
      const CellChar& cell = screen.display().cell(r, c);
      text += cell.shows ? static_cast<char>(cell.ch) : ' ';
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  // Must stay above the screen, which is constructed from it: members are built in the order they
  // are declared.
  ScriptedHost host{Script{}};
  Screen screen{host};
};

TEST_F(LosingCombinations, EachRowLosesEverything) {
  for (const auto& [left, middle, right] : kLosingRows) {
    GameState game = withReels(left, middle, right);
    // Starting below zero, with debt and points set, shows that the money is set to 0 and that the
    // other two are left alone.
    game.money = -3;
    game.debt = 40;
    game.roundPoints = 7;
    // Wipes the message of the losing row before, which would otherwise satisfy the check of row
    // 8.
    screen.clearScreen();
    applyLosingCombinations(game, screen);
    const std::string name = "reels " + std::to_string(left) + std::to_string(middle) + std::to_string(right);
    EXPECT_EQ(game.money, 0.0f) << name;
    EXPECT_EQ(game.pauseCounter, 3001.0f) << name;
    EXPECT_EQ(game.debt, 40) << name;
    EXPECT_EQ(game.roundPoints, 7) << name;
    EXPECT_EQ(row(8), text::kLossMessage) << name;
    EXPECT_EQ(screen.display().cursor().row, 9) << name;
    EXPECT_EQ(screen.display().cursor().column, 1) << name;
  }
}

TEST_F(LosingCombinations, NoOtherSpinLoses) {
  for (int16_t l = 1; l <= 6; ++l) {
    for (int16_t m = 1; m <= 6; ++m) {
      for (int16_t r = 1; r <= 6; ++r) {
        const bool listed = std::any_of(kLosingRows.begin(), kLosingRows.end(), [&](const auto& row) {
          return row == std::array<int16_t, 3>{l, m, r};
        });
        if (listed) continue;
        GameState game = withReels(l, m, r);
        game.money = 12;
        screen.clearScreen();
        applyLosingCombinations(game, screen);
        EXPECT_EQ(game.money, 12.0f) << "reels " << l << m << r;
        EXPECT_EQ(game.pauseCounter, 0.0f) << "reels " << l << m << r;
        EXPECT_EQ(row(8), "") << "reels " << l << m << r;
      }
    }
  }
}

TEST(LossPause, CountsTo3001FromAnyStart) {
  GameState game;
  // Starts above the limit of 3000: without the reset in lossPause the loop would not run and 5000
  // would stay.
  game.pauseCounter = 5000;
  lossPause(game);
  EXPECT_EQ(game.pauseCounter, 3001.0f);
}

}  // namespace
}  // namespace spiel
