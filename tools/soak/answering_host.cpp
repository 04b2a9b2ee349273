#include "tools/soak/answering_host.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "game/credit.h"
#include "game/texts.h"
#include "host/scripted/capture.h"
#include "screen/texts.h"
#include "tools/soak/answer_forms.h"

namespace spiel::soak {
namespace {

constexpr std::array<std::pair<Question, std::string_view>, 6> kPrompts{{
    {Question::Goal, text::kGoalPrompt},
    {Question::Quiz, text::kQuizPrompt},
    {Question::Credit, text::kCreditPrompt},
    {Question::Loan, text::kLoanPrompt},
    {Question::Repay, text::kRepayPrompt},
    {Question::Continue, text::kContinuePrompt},
}};

// Far above what the money reaches in a long game, so the goal never ends it.
constexpr int16_t kGoal = 32767;
// The debt is kept between these; below the lower one 16-bit wrapping would come near.
constexpr int16_t kLowestDebt = -500;
// Above this the player stops earning bonuses and pays back, keeping the money small.
constexpr float kRichEnough = 300;

const char* nameOf(Question q) {
  switch (q) {
    case Question::Goal: return "goal";
    case Question::Quiz: return "quiz";
    case Question::Credit: return "credit";
    case Question::Loan: return "loan";
    case Question::Repay: return "repayment";
    case Question::Continue: return "continue";
  }
  return "?";
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

void typeText(std::string_view line, std::vector<Key>& chunk) {
  for (char c : line) chunk.push_back(Key::ordinary(static_cast<uint8_t>(c)));
}

}  // namespace

AnsweringHost::AnsweringHost(int rounds, uint32_t seed) : rounds_(rounds), random_(seed) {}

TimeOfDay AnsweringHost::timeOfDay() {
  ++counts_.rounds;
  const TimeOfDay t{static_cast<int>(below(24)), static_cast<int>(below(60)), static_cast<int>(below(60)),
                    static_cast<int>(below(100))};
  script_.clock.push_back(t);
  return t;
}

void AnsweringHost::end(const Display& last, StopReason) {
  ended_ = true;
  endRows_ = rowTexts(last);
  beeps_ = last.beeps();
  scrolls_ = last.scrolls();
}

bool AnsweringHost::fail(std::string why) {
  if (problem_.empty()) problem_ = "wait " + std::to_string(counts_.waits) + ", round " +
                                   std::to_string(counts_.rounds) + ": " + std::move(why);
  return false;
}

// The prompt is on the cursor's row, or on the row above when keys typed ahead wrapped.
std::optional<AnsweringHost::Asked> AnsweringHost::readQuestion(const Display& display) const {
  const std::vector<std::string> rows = rowTexts(display);
  for (int row : {display.cursor().row, display.cursor().row - 1}) {
    if (row < 1) continue;
    for (const auto& [question, prompt] : kPrompts) {
      if (startsWith(rows[static_cast<size_t>(row - 1)], std::string(prompt) + "? ")) return Asked{question, row};
    }
  }
  return std::nullopt;
}

bool AnsweringHost::waitForKeys(const Display& display, KeyQueue& keys) {
  ++counts_.waits;
  const std::optional<Asked> asked = readQuestion(display);
  if (!asked) return fail("no question of the game on the cursor's row");
  if (!check(display, *asked)) return false;
  std::vector<Key> chunk;
  if (typedAhead_) chunk.push_back(Key::ordinary(kEsc));  // whatever was typed ahead into this line
  typedAhead_ = false;
  answer(*asked, chunk);
  for (Key key : chunk) keys.push_back(key);
  script_.chunks.push_back(std::move(chunk));
  return true;
}

// The last answer did what it should: a refused line is asked again below its
// messages, a usable one reached the game's state.
bool AnsweringHost::check(const Display& display, const Asked& asked) {
  if (game_->debt > kCreditLimit || game_->debt < kLowestDebt) {
    return fail("debt " + std::to_string(game_->debt) + " left the soak's bounds");
  }
  if (!last_) return true;
  const Expectation& e = *last_;
  const std::vector<std::string> rows = rowTexts(display);
  const auto rowAbove = [&](int n) -> std::string_view {
    return asked.row - n >= 1 ? std::string_view(rows[static_cast<size_t>(asked.row - n - 1)]) : std::string_view{};
  };
  if (e.refused) {
    if (asked.question != e.question) {
      return fail(std::string("a refused ") + nameOf(e.question) + " answer was followed by the " +
                  nameOf(asked.question) + " question");
    }
    if (!startsWith(rowAbove(1), text::kRedoMessage)) return fail("no redo message above the prompt asked again");
    const std::string_view word = e.verdict == IntegerVerdict::Overflow       ? text::kOverflow
                                  : e.verdict == IntegerVerdict::TypeMismatch ? text::kTypeMismatch
                                                                              : std::string_view{};
    if (!word.empty() && !startsWith(rowAbove(2), word)) return fail("the refusal's word is missing above the redo message");
    return true;
  }
  const auto number = [&](int16_t got) {
    return got == e.value ||
           fail(std::string(nameOf(e.question)) + " answer " + std::to_string(e.value) + " reached the game as " +
                std::to_string(got));
  };
  const auto words = [&](const std::string& got) {
    return got == e.text || fail(std::string(nameOf(e.question)) + " answer '" + e.text + "' reached the game as '" + got + "'");
  };
  switch (e.question) {
    case Question::Goal: return number(game_->target);
    case Question::Quiz: return number(game_->quizAnswer);
    case Question::Loan: return number(game_->loanAmount);
    case Question::Repay: return number(game_->repayAmount);
    case Question::Credit: return words(game_->creditAnswer);
    case Question::Continue: return words(game_->continueAnswer);
  }
  return true;
}

void AnsweringHost::answer(const Asked& asked, std::vector<Key>& chunk) {
  const Question q = asked.question;
  const GameState& game = *game_;
  if (q != Question::Goal && refuse(q, chunk)) return;
  switch (q) {
    case Question::Goal:
      // Three refusals first, then a goal out of reach.
      if (counts_.waits <= 3) {
        const Refusal& r = kIntegerRefusals[below(kIntegerRefusals.size())];
        typeLine(std::string(r.line), true, chunk);
        last_ = Expectation{q, true, r.verdict, 0, {}};
        return;
      }
      answerNumber(q, kGoal, chunk);
      return;
    case Question::Quiz: {
      const bool knowable = game.money == std::floor(game.money) && std::fabs(game.money) <= 32767;
      const auto money = static_cast<int16_t>(knowable ? game.money : 0);
      if (knowable && game.money < kRichEnough && chance(60)) {
        ++counts_.quizRight;
        answerNumber(q, money, chunk);
      } else {
        ++counts_.quizWrong;
        const int wrong = std::clamp(money + static_cast<int>(below(19)) - 9, -32768, 32767);
        answerNumber(q, static_cast<int16_t>(wrong == money ? money + (money < 0 ? 1 : -1) : wrong), chunk);
      }
      typeAhead(chunk);
      return;
    }
    case Question::Credit: {
      const bool room = game.debt < kCreditLimit;
      if (room && chance(85)) {
        answerText(q, "j", chunk);
        return;
      }
      ++counts_.noLoan;
      static constexpr std::array<std::string_view, 5> kOther{"J", "x", "", "nein", "weiter"};
      answerText(q, std::string(kOther[below(kOther.size())]), chunk);
      typeAhead(chunk);
      return;
    }
    case Question::Loan: {
      ++counts_.loans;
      const int room = kCreditLimit - game.debt;
      int loan = static_cast<int>(below(static_cast<uint32_t>(std::min(room, 60) + 1)));
      if (chance(5) && game.debt - 20 > kLowestDebt) loan = -static_cast<int>(below(20));
      answerNumber(q, static_cast<int16_t>(loan), chunk);
      typeAhead(chunk);
      return;
    }
    case Question::Repay: {
      ++counts_.repayments;
      // Pay back part of the debt, more when rich; now and then borrow through a negative amount.
      const int debt = game.debt;
      int amount = debt > 0 ? static_cast<int>(below(static_cast<uint32_t>(debt) + 1)) : 0;
      if (game.money > kRichEnough && debt - 100 > kLowestDebt) amount = 100;
      if (chance(10)) amount = -static_cast<int>(below(static_cast<uint32_t>(std::min(20, kCreditLimit - debt)) + 1));
      answerNumber(q, static_cast<int16_t>(amount), chunk);
      return;
    }
    case Question::Continue: {
      if (counts_.rounds >= rounds_) {
        answerText(q, "n", chunk);
        return;
      }
      static constexpr std::array<std::string_view, 6> kGoOn{"", "j", "J", "x", "weiter", "N"};
      answerText(q, std::string(kGoOn[below(kGoOn.size())]), chunk);
      typeAhead(chunk);
      return;
    }
  }
}

// Now and then a refused line instead of the answer, and once in a while a
// burst of them on one question, so that the prompts run down and scroll.
bool AnsweringHost::refuse(Question question, std::vector<Key>& chunk) {
  if (burst_ == 0) {
    if (!chance(10)) return false;
    burst_ = chance(8) ? 8 + static_cast<int>(below(8)) : 1;
  }
  --burst_;
  const bool number = question != Question::Credit && question != Question::Continue;
  if (number) {
    const Refusal& r = kIntegerRefusals[below(kIntegerRefusals.size())];
    typeLine(std::string(r.line), true, chunk);
    last_ = Expectation{question, true, r.verdict, 0, {}};
    ++(r.verdict == IntegerVerdict::Overflow       ? counts_.refusedOverflow
       : r.verdict == IntegerVerdict::TypeMismatch ? counts_.refusedType
                                                   : counts_.refusedUnusable);
  } else {
    typeLine(std::string(kTextRefusals[below(kTextRefusals.size())]), false, chunk);
    last_ = Expectation{question, true, IntegerVerdict::Unusable, 0, {}};
    ++counts_.refusedText;
  }
  return true;
}

void AnsweringHost::answerNumber(Question question, int16_t value, std::vector<Key>& chunk) {
  typeLine(integerForm(value, below(kIntegerForms)), true, chunk);
  last_ = Expectation{question, false, IntegerVerdict::Ok, value, {}};
}

void AnsweringHost::answerText(Question question, const std::string& text, std::vector<Key>& chunk) {
  // The last answer ends the game: it must read as "n" exactly, so no quotes around it are risked.
  typeLine(question == Question::Continue && text == "n" ? text : textForm(text, below(kTextForms)), false, chunk);
  last_ = Expectation{question, false, IntegerVerdict::Ok, 0, text};
}

// Types `line` and Enter, sometimes after an overlong line that is erased,
// sometimes by a detour through the editing keys that ends in the same text.
void AnsweringHost::typeLine(const std::string& line, bool number, std::vector<Key>& chunk) {
  if (chance(2)) {
    ++counts_.longLines;
    chunk.insert(chunk.end(), 256 + below(8), Key::ordinary('9'));  // the line stops at 255; the rest beep
    chunk.push_back(Key::ordinary(kEsc));
  }
  if (!line.empty() && chance(12)) {
    ++counts_.editedLines;
    switch (below(number ? 5 : 4)) {
      case 0:  // the first character last, inserted at the start
        typeText(std::string_view(line).substr(1), chunk);
        chunk.insert(chunk.end(), {Key::extended(scan::Home), Key::extended(scan::Ins), Key::ordinary(static_cast<uint8_t>(line[0])),
                                   Key::extended(scan::End)});
        break;
      case 1:  // a typo taken back
        typeText(line, chunk);
        chunk.insert(chunk.end(), {Key::ordinary('q'), Key::ordinary(kBackspace)});
        break;
      case 2:  // a false start erased
        typeText("falsch", chunk);
        chunk.push_back(Key::ordinary(kEsc));
        typeText(line, chunk);
        break;
      case 3: {  // walking left and back
        typeText(line, chunk);
        const size_t steps = 1 + below(static_cast<uint32_t>(line.size()));
        chunk.insert(chunk.end(), steps, Key::extended(scan::Left));
        chunk.insert(chunk.end(), {Key::extended(scan::Up), Key::extended(scan::F1)});  // keys that only beep
        chunk.insert(chunk.end(), steps, Key::extended(scan::Right));
        break;
      }
      default:  // blanks from Tab, which numbers ignore
        typeText(line, chunk);
        chunk.push_back(Key::ordinary(kTab));
        break;
    }
  } else {
    typeText(line, chunk);
  }
  chunk.push_back(Key::ordinary(kEnter));
}

// Keys after the Enter wait in the queue: a "z" for the repayment window's
// poll, or a flood of keys as if pressed during the spin.
void AnsweringHost::typeAhead(std::vector<Key>& chunk) {
  if (chance(70)) return;
  typedAhead_ = true;
  ++counts_.typedAhead;
  if (chance(85)) {
    chunk.push_back(Key::ordinary('z'));
    return;
  }
  ++counts_.floods;
  static constexpr std::array<Key, 10> kFlood{
      Key::ordinary('z'), Key::ordinary('a'), Key::ordinary('7'), Key::ordinary(' '),
      Key::ordinary(kBackspace), Key::extended(scan::Left), Key::extended(scan::Right),
      Key::extended(scan::Up), Key::extended(scan::Home), Key::extended(scan::F1)};
  const uint32_t n = 5 + below(36);
  for (uint32_t i = 0; i < n; ++i) chunk.push_back(kFlood[below(kFlood.size())]);
}

}  // namespace spiel::soak
