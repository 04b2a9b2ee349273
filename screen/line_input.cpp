// The keyboard side of the Screen: line input behind a prompt, asking again
// until the line is usable, the interrupt, and the key poll.
#include <string>

#include "screen/input_rules.h"
#include "screen/line_editor.h"
#include "screen/screen.h"
#include "screen/texts.h"

namespace spiel {
namespace {

// The short pause before the interrupt waits for its key, in presented frames.
constexpr int kInterruptPauseFrames = 30;

}  // namespace

// Prompts and messages start where the cursor stands; they are not items.
void Screen::printRun(std::string_view text) {
  for (char c : text) putChar(static_cast<uint8_t>(c));
}

std::string Screen::readLine() {
  LineEditor editor(*this);
  setTyping(true, false);
  while (waitForKey()) {
    const EditOutcome outcome = editor.handleKey(*takeKey());
    setTyping(true, editor.insertMode());
    if (outcome == EditOutcome::Interrupt) {
      setTyping(false, false);
      interrupt();
      return {};
    }
    if (editor.echoed() && !present()) break;
    if (outcome == EditOutcome::Done) {
      setTyping(false, false);
      lineEnd();
      return editor.text();
    }
  }
  setTyping(false, false);
  return {};
}

void Screen::interrupt() {
  discardKeys();
  printRun(text::kInterrupted);
  lineEnd();
  printRun(text::kPressAnyKey);
  present();
  for (int frame = 1; frame < kInterruptPauseFrames && present(); ++frame) {
  }
  discardKeys();
  if (!waitForKey()) return;
  takeKey();
  lineEnd();
  stop(StopReason::Interrupted);
}

void Screen::prompt(std::string_view text) {
  printRun(text);
  printRun("? ");
  present();
}

void Screen::redo(std::string_view word) {
  lineEnd();
  if (!word.empty()) {
    printRun(word);
    lineEnd();
    present();
  }
  printRun(text::kRedoMessage);
  lineEnd();
  present();
}

int16_t Screen::inputInteger(std::string_view promptText) {
  while (running()) {
    prompt(promptText);
    const std::string line = readLine();
    if (!running()) break;
    const IntegerAnswer answer = parseIntegerAnswer(line);
    switch (answer.verdict) {
      case IntegerVerdict::Ok: return answer.value;
      case IntegerVerdict::Unusable: redo({}); break;
      case IntegerVerdict::Overflow: redo(text::kOverflow); break;
      case IntegerVerdict::TypeMismatch: redo(text::kTypeMismatch); break;
    }
  }
  return 0;
}

std::string Screen::inputText(std::string_view promptText) {
  while (running()) {
    prompt(promptText);
    const std::string line = readLine();
    if (!running()) break;
    TextAnswer answer = parseTextAnswer(line);
    if (answer.usable) return std::move(answer.value);
    redo({});
  }
  return {};
}

std::string Screen::pollKey() {
  if (!running()) return {};
  const std::optional<Key> key = takeKey();
  if (!key) return {};
  if (key->isExtended()) return std::string{'\0', static_cast<char>(key->scan)};
  return std::string(1, static_cast<char>(key->code));
}

}  // namespace spiel
