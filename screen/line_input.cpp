// The keyboard side of the Screen: line input behind a prompt, asking again
// until the line is usable, the interrupt, and the key poll.
#include <string>

#include "screen/input_rules.h"
#include "screen/line_editor.h"
#include "screen/page_write.h"
#include "screen/screen.h"
#include "screen/text_grid.h"
#include "screen/texts.h"

namespace spiel {
namespace {

// The short pause before the interrupt waits for its key, in presented frames.
constexpr int kInterruptPauseFrames = 30;

}  // namespace

// Keys that are already queued are echoed without a present each: the page is
// presented when the queue holds no more keys, or when the line is complete, so
// that a paste shows at once and keys typed after it are not held behind it.
std::optional<std::string> Screen::readLine() {
  LineEditor editor(display_);
  display_.setTyped(TypedLine{{}, 0, editor.start()});
  setTyping(true, false);
  bool unpresented = false;
  while (waitForKey()) {
    const EditOutcome outcome = editor.handleKey(*takeKey());
    if (editor.beeped()) beep();
    display_.setTyped(TypedLine{editor.text(), editor.position(), editor.start()});
    setTyping(true, editor.insertMode());
    if (outcome == EditOutcome::Interrupt) {
      setTyping(false, false);
      interrupt();
      return std::nullopt;
    }
    unpresented = unpresented || editor.echoed();
    if (unpresented && (keys_.empty() || outcome == EditOutcome::Done)) {
      if (!present()) break;
      unpresented = false;
    }
    if (outcome == EditOutcome::Done) {
      setTyping(false, false);
      PageWrite write(display_);
      lineEnd(write);
      return editor.text();
    }
  }
  setTyping(false, false);
  return std::nullopt;
}

void Screen::interrupt() {
  keys_.clear();
  {
    PageWrite write(display_);
    printWrapping(write, text::kInterrupted);
    lineEnd(write);
    printWrapping(write, text::kPressAnyKey);
  }
  present();
  for (int frame = 1; frame < kInterruptPauseFrames && present(); ++frame) {
  }
  // Keys pressed during the pause do not end the program: it waits for a fresh one.
  if (!releaseHeld()) return;
  keys_.clear();
  if (!waitForKey()) return;
  takeKey();
  {
    PageWrite write(display_);
    lineEnd(write);
  }
  stop(StopReason::Interrupted);
}

void Screen::prompt(std::string_view text) {
  {
    PageWrite write(display_);
    printWrapping(write, text);
    printWrapping(write, "? ");
  }
  present();
}

void Screen::redo(std::string_view word) {
  if (!word.empty()) {
    {
      PageWrite write(display_);
      lineEnd(write);
      printWrapping(write, word);
      lineEnd(write);
    }
    present();
  }
  {
    PageWrite write(display_);
    if (word.empty()) lineEnd(write);
    printWrapping(write, text::kRedoMessage);
    lineEnd(write);
  }
  present();
}

std::optional<int16_t> Screen::inputInteger(std::string_view promptText) {
  while (running()) {
    prompt(promptText);
    const std::optional<std::string> line = readLine();
    if (!line) break;
    const IntegerAnswer answer = parseIntegerAnswer(*line);
    switch (answer.verdict) {
      case IntegerVerdict::Ok: return answer.value;
      case IntegerVerdict::Unusable: redo({}); break;
      case IntegerVerdict::Overflow: redo(text::kOverflow); break;
      case IntegerVerdict::TypeMismatch: redo(text::kTypeMismatch); break;
    }
  }
  return std::nullopt;
}

std::optional<std::string> Screen::inputText(std::string_view promptText) {
  while (running()) {
    prompt(promptText);
    const std::optional<std::string> line = readLine();
    if (!line) break;
    TextAnswer answer = parseTextAnswer(*line);
    if (answer.usable) return std::move(answer.value);
    redo({});
  }
  return std::nullopt;
}

std::string Screen::pollKey() {
  if (!releaseHeld()) return {};
  const std::optional<Key> key = takeKey();
  if (!key) return {};
  if (key->isExtended()) return std::string{'\0', static_cast<char>(key->scan)};
  return std::string(1, static_cast<char>(key->code));
}

}  // namespace spiel
