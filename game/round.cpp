// The start sequence and the round loop: every stage of a round, in its order.
#include "game/round.h"

#include "game/cabinet.h"
#include "game/credit.h"
#include "game/quiz.h"
#include "game/reel_words.h"
#include "game/scoring.h"
#include "game/texts.h"

namespace spiel {
namespace {

constexpr float kStake = 1;  // DM a round
constexpr int16_t kStartMoney = 20;
constexpr int16_t kCongratulationsMode = 1;
constexpr int16_t kCongratulationsBackground = 1;  // blue
constexpr int16_t kCongratulationsRow = 10, kCongratulationsColumn = 10;
constexpr int16_t kGoalReachedRow = 12, kGoalReachedColumn = 15;
constexpr int16_t kContinueRow = 1;
constexpr int16_t kBalanceRow = 2;

}  // namespace

void runGame(Host& host) {
  GameState game;
  runGame(host, game);
}

void runGame(Host& host, GameState& game) {
  Screen screen(host);
  RandomSource random;
  if (startGame(game, screen)) {
    while (playRound(game, screen, random)) {
    }
  }
  screen.endProgram();
}

bool startGame(GameState& game, Screen& screen) {
  screen.clearScreen();
  const std::optional<int16_t> goal = screen.inputInteger(text::kGoalPrompt);
  if (!goal) return false;
  game.target = *goal;
  game.money = kStartMoney;
  game.debt = 0;
  return true;
}

bool playRound(GameState& game, Screen& screen, RandomSource& random) {
  game.roundPoints = 0;
  // The stake is charged as the round's rule states it, an addition of -1 DM.
  // IEEE 754 defines x - y as x + (-y), so this is bit for bit money - 1.
  game.money = game.money + -kStake;
  game.creditAnswer.assign(1, 'b');  // not = "b": g++ 12 warns falsely (-Wrestrict) on that
  drawCabinet(screen);
  random.reseedFromClock(screen.timeOfDay());
  animateSpin(game, screen, random);
  describeReels(game, screen);
  addRoundPoints(game);
  if (!runAttentionQuiz(game, screen, random)) return false;
  applyLosingCombinations(game, screen);
  if (goalReached(game)) {
    showCongratulations(screen);
    return false;
  }
  if (!offerCredit(game, screen)) return false;
  showBalance(game, screen);
  if (!offerRepayment(game, screen)) return false;
  return askToContinue(game, screen);
}

bool goalReached(const GameState& game) {
  return game.money >= static_cast<float>(game.target) && game.loanAmount == 0;
}

void showCongratulations(Screen& screen) {
  screen.clearScreen();
  screen.setGraphicsMode(kCongratulationsMode);
  screen.setBackgroundColour(kCongratulationsBackground);
  screen.locate(kCongratulationsRow, kCongratulationsColumn);
  screen.printLine(text::kCongratulations);
  screen.locate(kGoalReachedRow, kGoalReachedColumn);
  screen.printLine(text::kGoalReached);
  screen.endProgram();
}

void showBalance(const GameState& game, Screen& screen) {
  screen.locate(kBalanceRow, 1);
  screen.printText(text::kYouHave);
  screen.printSingle(game.money);
  screen.printLine(text::kDmEnd);
}

bool askToContinue(GameState& game, Screen& screen) {
  screen.locate(kContinueRow, 1);
  const std::optional<std::string> answer = screen.inputText(text::kContinuePrompt);
  if (!answer) return false;
  game.continueAnswer = *answer;
  return game.continueAnswer != "n";
}

}  // namespace spiel
