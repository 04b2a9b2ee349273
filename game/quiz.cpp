#include "game/quiz.h"

#include "game/texts.h"

namespace spiel {

void runAttentionQuiz(GameState& game, Screen& screen, RandomSource& random) {
  game.quizDraw = random.drawBelow(10);
  if (game.quizDraw != 0 && game.quizDraw != 5) return;
  screen.locate(3, 1);
  game.quizAnswer = screen.inputInteger(text::kQuizPrompt);
  if (!screen.running()) return;
  screen.locate(4, 1);
  if (game.money == static_cast<float>(game.quizAnswer)) {
    game.quizBonus = random.drawBelow(5);
    screen.printText(text::kQuizRight);
    screen.printInteger(game.quizBonus);
    screen.printLine(text::kDmEnd);
    game.money = game.money + static_cast<float>(game.quizBonus);
  } else {
    screen.printLine(text::kQuizWrong);
  }
}

}  // namespace spiel
