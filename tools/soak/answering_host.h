// The player of the soak's long game. It answers whichever question the screen
// shows with a seeded random mix of right and wrong quiz answers, loans,
// repayments, refused lines, overlong lines, edited lines and keys typed ahead,
// and keeps the debt within the limit so that the game lasts its full length.
// It checks each answer's effect at the next wait, and keeps every chunk and
// clock reading it gave as a script, so that the same game can be replayed.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "host/scripted/script.h"
#include "screen/host.h"
#include "screen/input_rules.h"

namespace spiel::soak {

enum class Question : uint8_t { Goal, Quiz, Credit, Loan, Repay, Continue };

struct SoakCounts {
  int rounds = 0, waits = 0;
  int quizRight = 0, quizWrong = 0;
  int loans = 0, noLoan = 0, repayments = 0;
  int refusedUnusable = 0, refusedOverflow = 0, refusedType = 0, refusedText = 0;
  int longLines = 0, editedLines = 0, typedAhead = 0, floods = 0;
};

class AnsweringHost : public Host {
 public:
  AnsweringHost(int rounds, uint32_t seed);

  // The game's state, read to answer the quiz right or wrong and to keep the debt in bounds.
  void watch(const GameState& game) { game_ = &game; }

  bool present(const Display&, KeyQueue&) override { return true; }
  bool hold(const Display&, int, KeyQueue&) override { return true; }
  bool waitForKeys(const Display& display, KeyQueue& keys) override;
  void beep() override {}
  TimeOfDay timeOfDay() override;
  void end(const Display& last, StopReason) override;

  const Script& script() const { return script_; }
  const SoakCounts& counts() const { return counts_; }
  const std::string& problem() const { return problem_; }  // the first expectation that failed
  bool ended() const { return ended_; }
  const std::vector<std::string>& endRows() const { return endRows_; }
  // Of the whole game, as the last display showed them.
  uint32_t beeps() const { return beeps_; }
  uint64_t scrolls() const { return scrolls_; }

 private:
  struct Asked {
    Question question;
    int row;  // where its prompt is
  };
  // What the last answer should have done, checked at the next wait.
  struct Expectation {
    Question question;
    bool refused = false;
    IntegerVerdict verdict = IntegerVerdict::Ok;  // of a refused number
    int16_t value = 0;
    std::string text;
  };

  std::optional<Asked> readQuestion(const Display& display) const;
  bool check(const Display& display, const Asked& asked);
  void answer(const Asked& asked, std::vector<Key>& chunk);
  void answerNumber(Question question, int16_t value, std::vector<Key>& chunk);
  void answerText(Question question, const std::string& text, std::vector<Key>& chunk);
  bool refuse(Question question, std::vector<Key>& chunk);
  void typeLine(const std::string& line, bool number, std::vector<Key>& chunk);
  void typeAhead(std::vector<Key>& chunk);
  uint32_t below(uint32_t n) { return static_cast<uint32_t>(random_() % n); }
  bool chance(uint32_t percent) { return below(100) < percent; }
  bool fail(std::string why);

  int rounds_;
  std::mt19937 random_;
  const GameState* game_ = nullptr;
  Script script_;
  SoakCounts counts_;
  std::optional<Expectation> last_;
  int burst_ = 0;               // refusals still to give before the current question is answered
  bool typedAhead_ = false;     // keys after the last Enter may sit in the line now edited
  bool ended_ = false;
  std::string problem_;
  std::vector<std::string> endRows_;
  uint32_t beeps_ = 0;
  uint64_t scrolls_ = 0;
};

}  // namespace spiel::soak
