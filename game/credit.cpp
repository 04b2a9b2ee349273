#include "game/credit.h"

#include "game/texts.h"

namespace spiel {

void offerCredit(GameState& game, Screen& screen) {
  if (game.money <= 0) {
    screen.locate(3, 1);
    screen.printLine(text::kMoneyGone);
    screen.locate(4, 1);
    game.creditAnswer = screen.inputText(text::kCreditPrompt);
    if (!screen.running()) return;
  }
  if (game.creditAnswer == "n") {
    screen.endProgram();
    return;
  }
  if (game.creditAnswer == "j") {
    screen.locate(5, 1);
    screen.printLine(text::kCreditLimitLine);
    screen.locate(6, 1);
    screen.printText(text::kYouAlreadyHave);
    screen.printInteger(game.debt);
    screen.printLine(text::kDmDebtEnd);
    screen.locate(7, 1);
    game.loanAmount = screen.inputInteger(text::kLoanPrompt);
    if (!screen.running()) return;
    game.debt = add16(game.debt, game.loanAmount);
    game.money = game.money + static_cast<float>(game.loanAmount);
  }
  if (game.debt > kCreditLimit) {
    screen.printLine(text::kJailLine1);
    screen.printLine(text::kJailLine2);
    screen.endProgram();
  }
}

void offerRepayment(GameState& game, Screen& screen) {
  // The window lasts as long as its prints take; nothing else times it.
  for (game.pauseCounter = 0; game.pauseCounter <= 250; game.pauseCounter = game.pauseCounter + 1) {
    screen.locate(3, 1);
    screen.printLine(text::kRepayHint);
  }
  if (screen.pollKey() != "z") return;
  screen.printText(text::kYouHave);
  screen.printInteger(game.debt);
  screen.printLine(text::kDmDebtEnd);
  game.repayAmount = screen.inputInteger(text::kRepayPrompt);
  if (!screen.running()) return;
  game.debt = sub16(game.debt, game.repayAmount);
  game.money = game.money - static_cast<float>(game.repayAmount);
}

}  // namespace spiel
