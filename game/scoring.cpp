#include "game/scoring.h"

#include <array>
#include <utility>

#include "game/reel_words.h"
#include "game/texts.h"
#include "screen/screen.h"

namespace spiel {
namespace {

// Window pairs in the order both passes test them; the first window of a pair
// decides whether it belongs to the low or the high pass.
constexpr std::array<std::pair<ReelWindow, ReelWindow>, 3> kPairs{{
    {ReelWindow::Left, ReelWindow::Middle},
    {ReelWindow::Left, ReelWindow::Right},
    {ReelWindow::Middle, ReelWindow::Right},
}};

constexpr int16_t kHighestLowSymbol = Triangle;
constexpr int16_t kLossRow = 8;
constexpr float kLossPauseCount = 3000;

int16_t reel(const GameState& game, ReelWindow window) {
  return game.reels[static_cast<size_t>(window)];
}

template <typename InGroup>
void scorePairs(GameState& game, InGroup inGroup, int16_t points) {
  for (const auto& [first, second] : kPairs) {
    const int16_t symbol = reel(game, first);
    if (inGroup(symbol) && reel(game, second) == symbol) {
      game.roundPoints = add16(game.roundPoints, points);
    }
  }
}

}  // namespace

void scoreLowPairs(GameState& game) {
  scorePairs(game, [](int16_t symbol) { return symbol <= kHighestLowSymbol; }, 1);
}

void scoreHighPairs(GameState& game) {
  scorePairs(game, [](int16_t symbol) { return symbol > kHighestLowSymbol; }, 2);
}

void addRoundPoints(GameState& game) {
  game.money += static_cast<float>(game.roundPoints);
}

void applyLosingCombinations(GameState& game, Screen& screen) {
  for (size_t n = 0; n < kLosingCombinations.size(); ++n) {
    const LosingCombination& row = kLosingCombinations[n];
    if (reel(game, ReelWindow::Left) == row.left && reel(game, ReelWindow::Middle) == row.middle &&
        reel(game, ReelWindow::Right) == row.right) {
      screen.locate(kLossRow, 1);
      screen.printLine(text::kLossMessage);
      // The message points at the picture; a player who cannot see it is told which row it was.
      screen.describe(lossWords(n));
      game.money = 0;
      lossPause(game);
    }
  }
}

void lossPause(GameState& game) {
  // The pause lasts as long as the count takes; it reads no clock and no key.
  game.pauseCounter = 0;
  while (game.pauseCounter <= kLossPauseCount) game.pauseCounter += 1;
}

}  // namespace spiel
