/*
 * Lends money once the balance is at zero or below, ends the game on refusal or on too much debt,
 * and takes repayments. Both functions work on the shared GameState: a loan is added to debt and
 * money alike, a repayment is taken off both. In playRound the credit stage comes before the
 * balance is shown and the repayment window after it, and a false from either ends the round loop.
 */
#include "game/credit.h"

#include "game/texts.h"

namespace spiel {
namespace {

constexpr int16_t kMoneyGoneRow = 3;
constexpr int16_t kCreditQuestionRow = 4;
constexpr int16_t kCreditLimitRow = 5;
constexpr int16_t kDebtRow = 6;
constexpr int16_t kLoanQuestionRow = 7;
constexpr int16_t kRepayHintRow = 3;

}  // namespace

bool offerCredit(GameState& game, Screen& screen) {
  if (game.money <= 0) {
    screen.locate(kMoneyGoneRow, 1);
    screen.printLine(text::kMoneyGone);
    screen.locate(kCreditQuestionRow, 1);
    const std::optional<std::string> answer = screen.inputText(text::kCreditPrompt);
    if (!answer) return false;
    game.creditAnswer = *answer;
  }
  // playRound sets the answer to "b" at the start of a round, so with money left neither branch is
  // taken. A reply other than "n" or "j" also goes on without a loan.
  if (game.creditAnswer == "n") {
    screen.endProgram();
    return false;
  }
  if (game.creditAnswer == "j") {
    screen.locate(kCreditLimitRow, 1);
    screen.printLine(text::kCreditLimitLine);
    screen.locate(kDebtRow, 1);
    screen.printText(text::kYouAlreadyHave);
    screen.printInteger(game.debt);
    screen.printLine(text::kDmDebtEnd);
    screen.locate(kLoanQuestionRow, 1);
    const std::optional<int16_t> loan = screen.inputInteger(text::kLoanPrompt);
    if (!loan) return false;
    // goalReached asks for a loanAmount of 0, so this value also decides whether a later round can
    // win.
    game.loanAmount = *loan;
    game.debt = add16(game.debt, game.loanAmount);
    game.money = game.money + static_cast<float>(game.loanAmount);
  }
  // Tested whether or not a loan was just taken: a debt of 100 passes, 101 ends the game.
  if (game.debt > kCreditLimit) {
    screen.printLine(text::kJailLine1);
    screen.printLine(text::kJailLine2);
    screen.endProgram();
    return false;
  }
  return true;
}

bool offerRepayment(GameState& game, Screen& screen) {
  // The counter runs in single precision from 0 to kRepayHintPrints - 1 and
  // ends at kRepayHintPrints, as the game's state records it.
  for (game.pauseCounter = 0; game.pauseCounter < kRepayHintPrints; game.pauseCounter = game.pauseCounter + 1) {
    screen.locate(kRepayHintRow, 1);
    screen.printLine(text::kRepayHint);
  }
  // The one poll comes after the last print.
  if (screen.pollKey() != "z") return true;
  screen.printText(text::kYouHave);
  screen.printInteger(game.debt);
  screen.printLine(text::kDmDebtEnd);
  const std::optional<int16_t> repay = screen.inputInteger(text::kRepayPrompt);
  if (!repay) return false;
  game.repayAmount = *repay;
  game.debt = sub16(game.debt, game.repayAmount);
  game.money = game.money - static_cast<float>(game.repayAmount);
  return true;
}

}  // namespace spiel
