#include "game/quiz.h"

#include "game/texts.h"

namespace spiel {
namespace {

// The quiz comes when the draw below kQuizDraws is one of the two asking draws.
constexpr int16_t kQuizDraws = 10;
constexpr int16_t kAskingDraw1 = 0, kAskingDraw2 = 5;
// The bonus for a right answer is drawn below this: 0 to 4 DM.
constexpr int16_t kBonusDraws = 5;
constexpr int16_t kQuestionRow = 3;
constexpr int16_t kVerdictRow = 4;

}  // namespace

bool runAttentionQuiz(GameState& game, Screen& screen, RandomSource& random) {
  game.quizDraw = random.drawBelow(kQuizDraws);
  if (game.quizDraw != kAskingDraw1 && game.quizDraw != kAskingDraw2) return true;
  screen.locate(kQuestionRow, 1);
  const std::optional<int16_t> answer = screen.inputInteger(text::kQuizPrompt);
  if (!answer) return false;
  game.quizAnswer = *answer;
  screen.locate(kVerdictRow, 1);
  if (game.money == static_cast<float>(game.quizAnswer)) {
    game.quizBonus = random.drawBelow(kBonusDraws);
    screen.printText(text::kQuizRight);
    screen.printInteger(game.quizBonus);
    screen.printLine(text::kDmEnd);
    game.money = game.money + static_cast<float>(game.quizBonus);
  } else {
    screen.printLine(text::kQuizWrong);
  }
  return true;
}

}  // namespace spiel
