// The start sequence and the round loop: every stage of a round, in its order.
#include "game/round.h"

#include "game/cabinet.h"
#include "game/credit.h"
#include "game/quiz.h"
#include "game/scoring.h"
#include "game/texts.h"

namespace spiel {

void runGame(Host& host) {
  GameState game;
  runGame(host, game);
}

void runGame(Host& host, GameState& game) {
  Screen screen(host);
  RandomSource random;
  startGame(game, screen);
  while (screen.running() && playRound(game, screen, random)) {
  }
  screen.endProgram();
}

void startGame(GameState& game, Screen& screen) {
  screen.clearScreen();
  game.target = screen.inputInteger(text::kGoalPrompt);
  game.money = 20;
  game.debt = 0;
}

// Stages that end the game (goal, credit refused, jail) stop the screen; the
// round then goes no further.
bool playRound(GameState& game, Screen& screen, RandomSource& random) {
  game.roundPoints = 0;
  game.money = game.money + -1.0f;
  game.creditAnswer.assign(1, 'b');  // not = "b": g++ 12 warns falsely (-Wrestrict) on that
  drawCabinet(screen);
  random.reseedFromClock(screen.timeOfDay());
  animateSpin(game, screen, random);
  addRoundPoints(game);
  runAttentionQuiz(game, screen, random);
  applyLosingCombinations(game, screen);
  if (!screen.running()) return false;
  if (goalReached(game)) {
    showCongratulations(screen);
    return false;
  }
  offerCredit(game, screen);
  if (!screen.running()) return false;
  showBalance(game, screen);
  offerRepayment(game, screen);
  return askToContinue(game, screen) && screen.running();
}

bool goalReached(const GameState& game) {
  return game.money >= static_cast<float>(game.target) && game.loanAmount == 0;
}

void showCongratulations(Screen& screen) {
  screen.clearScreen();
  screen.setGraphicsMode(1);
  screen.setBackgroundColour(1);
  screen.locate(10, 10);
  screen.printLine(text::kCongratulations);
  screen.locate(12, 15);
  screen.printLine(text::kGoalReached);
  screen.endProgram();
}

void showBalance(const GameState& game, Screen& screen) {
  screen.locate(2, 1);
  screen.printText(text::kYouHave);
  screen.printSingle(game.money);
  screen.printLine(text::kDmEnd);
}

bool askToContinue(GameState& game, Screen& screen) {
  screen.locate(1, 1);
  game.continueAnswer = screen.inputText(text::kContinuePrompt);
  return game.continueAnswer != "n";
}

}  // namespace spiel
