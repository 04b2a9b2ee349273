// The page's text beside the picture: the screen reader's log and its urgent
// line, the words of the spin, the answer row of a touch screen and the typed
// line in the text field. None of it changes the picture.
#include <string>
#include <string_view>

#include "host/web/page_bridge.h"
#include "host/web/web_host.h"
#include "screen/cp437.h"

namespace spiel {
namespace {

// The characters still showing on a row, without the blanks at its end.
std::u32string rowText(const Display& d, int row) {
  std::u32string text;
  for (int column = 1; column <= d.columns(); ++column) {
    text += cp437ToUnicode(d.cell(row, column).shown());
  }
  while (!text.empty() && text.back() == U' ') text.pop_back();
  return text;
}

// The question of a row being typed on: up to its last "?", or the row.
std::u32string promptPart(const std::u32string& text) {
  const size_t mark = text.rfind(U'?');
  return mark == std::u32string::npos ? text : text.substr(0, mark + 1);
}

// Printing that reaches a row's last column goes on at the start of the next
// row, in the middle of a word as often as not: the two rows are one line.
bool runsOn(const Display& d, int row) { return row < kRows && d.cell(row, d.columns()).shows; }

std::u32string unicodeOf(std::string_view cp437) {
  std::u32string text;
  for (const char c : cp437) text += cp437ToUnicode(static_cast<uint8_t>(c));
  return text;
}

// What a row says beyond what was read of it: a question read as it was
// asked is not read again with its answer, or with what follows it.
std::u32string_view newPart(const std::u32string& read, const std::u32string& text) {
  std::u32string_view part = text;
  if (!read.empty() && part.substr(0, read.size()) == read) part.remove_prefix(read.size());
  return part;
}

}  // namespace

// The text of the line that starts on a row for the screen reader, with the
// rows it runs on into; empty on a row that goes on from the one above. The
// line being typed counts only up to its question, so the typed characters,
// which the reader echoes itself, do not repeat the question.
std::u32string WebHost::readableRow(const Display& d, int row) {
  if (row > 1 && runsOn(d, row - 1)) return {};
  std::u32string text;
  int last = row;
  for (;; ++last) {
    for (int column = 1; column <= d.columns(); ++column) text += cp437ToUnicode(d.cell(last, column).shown());
    if (!runsOn(d, last)) break;
  }
  while (!text.empty() && text.back() == U' ') text.pop_back();
  if (d.typing() && d.cursor().row >= row && d.cursor().row <= last) text = promptPart(text);
  return text;
}

// Each row whose text is new goes to the screen reader once, whenever the
// game waits for the player.
void WebHost::announce(const Display& d) {
  held_ = false;
  if (d.cellVersion() == announcedCells_) return;
  announcedCells_ = d.cellVersion();
  for (int row = 1; row <= kRows; ++row) announceRow(row, readableRow(d, row));
}

// While the game runs, a row is read once it has stood unchanged for one
// present: a line printed item by item is read whole. A page that then stands
// as it is, text and picture, holds: what is left to read goes first.
void WebHost::announceSettled(const Display& d) {
  const RowsState now{d.cellVersion(), d.pictureVersion(), d.typing(), d.cursor().row};
  if (now == settledState_) return;
  held_ = false;
  if (now == presentedState_) {
    settledState_ = now;
    announceHeld(d);
    return;
  }
  presentedState_ = now;
  for (int row = 1; row <= kRows; ++row) {
    std::u32string text = readableRow(d, row);
    std::u32string& before = presentedRows_[static_cast<size_t>(row - 1)];
    if (text == before) {
      announceRow(row, text);
    } else {
      before = std::move(text);
    }
  }
}

// The page stands as it is from now on, for a while that may end before a
// polite reader has caught up with the lines before (the repayment hint shows
// for a few seconds): what it newly shows is said at once, and the keys
// pressed meanwhile are confirmed.
void WebHost::announceHeld(const Display& d) {
  std::u32string said;
  for (int row = 1; row <= kRows; ++row) {
    std::u32string text = readableRow(d, row);
    std::u32string& before = announcedRows_[static_cast<size_t>(row - 1)];
    if (text == before) continue;
    const std::u32string_view part = newPart(before, text);
    if (!part.empty()) {
      if (!said.empty()) said += U' ';
      said += part;
    }
    before = std::move(text);
  }
  say(said, Voice::Urgent);
  held_ = true;
}

// A key pressed while the page holds changes nothing on it; the reader says
// that it came. Whether it counts is the game's: the repayment window keeps
// a z for its key poll, the pause after an interrupt lets keys go.
void WebHost::confirmHeldKeys(const std::vector<Key>& keys) {
  if (!held_) return;
  for (const Key key : keys) {
    const bool named = key.isExtended() || key.code < 0x21 || key.code == 0x7F || key.code == 0xFF;
    say(named ? std::u32string(U"Taste gedrückt.") : U"Taste " + std::u32string(1, cp437ToUnicode(key.code)) + U" gedrückt.",
        Voice::Urgent);
  }
}

// The words the game gives beside the picture follow the lines the page
// showed before them: the losing row's message comes before which row it was.
// Words about a picture with no text on it yet (the spin's) name it anew;
// later ones add to them.
void WebHost::describe(std::string_view words) {
  bool bare = true;
  for (int row = 1; row <= kRows; ++row) {
    const std::u32string& text = presentedRows_[static_cast<size_t>(row - 1)];
    bare = bare && text.empty();
    announceRow(row, text);
  }
  const std::u32string text = unicodeOf(words);
  spiel_web_describe(text.data(), static_cast<int>(text.size()), bare ? 0 : 1);
}

// The line being typed, as it stood before Enter, is the answer: it is read
// once when the typing ends, even when the screen changes at once. While it
// is typed, the text field holds it too, where a screen reader reads it back.
void WebHost::followTyping(const Display& d) {
  mirrorTyping(d);
  if (d.typing() && d.cursor().row >= 1 && d.cursor().row <= kRows) {
    typedRow_ = d.cursor().row;
    typedLine_ = rowText(d, typedRow_);
  } else if (typedRow_ != 0) {
    announceAnswer(typedRow_, std::move(typedLine_));
    typedRow_ = 0;
  }
}

// What follows the question on the row being typed, with the cursor's place
// in it; nothing while no line is typed.
void WebHost::mirrorTyping(const Display& d) {
  TypedLine now;
  if (d.typing() && d.cursor().row >= 1 && d.cursor().row <= kRows) {
    const std::u32string line = rowText(d, d.cursor().row);
    // The answer starts after the question's "? ", which may be all the row holds yet.
    const size_t start = promptPart(line).size() + 1;
    if (start < line.size()) now.text = line.substr(start);
    now.caret = std::max(0, d.cursor().column - 1 - static_cast<int>(start));
    if (now.text.size() < static_cast<size_t>(now.caret)) now.text.resize(static_cast<size_t>(now.caret), U' ');
  }
  if (typedShown_ == now) return;
  typedShown_ = now;
  spiel_web_typed_line(now.text.data(), static_cast<int>(now.text.size()), now.caret);
}

// A typed answer: its question was read when it was asked, so only what
// follows the question is read now; the row counts as read with both.
void WebHost::announceAnswer(int row, std::u32string line) {
  std::u32string& before = announcedRows_[static_cast<size_t>(row - 1)];
  if (line == before) return;
  std::u32string_view said = line;
  const std::u32string asked = promptPart(line);
  if (before == asked) said.remove_prefix(asked.size());
  say(said, Voice::Polite);
  before = std::move(line);
}

// The cursor's row, large, for screens where the page's text is too small to
// read: the question and the answer as typed.
void WebHost::showAnswerRow(const Display& d) {
  if (d.cursor().row < 1 || d.cursor().row > kRows) return;
  std::u32string text = rowText(d, d.cursor().row);
  const int cursor = d.typing() ? d.cursor().column : 0;
  if (text == answerRow_ && cursor == answerCursor_) return;
  answerRow_ = std::move(text);
  answerCursor_ = cursor;
  spiel_web_answer_row(answerRow_.data(), static_cast<int>(answerRow_.size()), cursor);
}

void WebHost::announceRow(int row, std::u32string text) {
  std::u32string& before = announcedRows_[static_cast<size_t>(row - 1)];
  if (text == before) return;
  say(newPart(before, text), Voice::Polite);
  before = std::move(text);
}

// One line for the reader, without the blanks that place it on the screen.
void WebHost::say(std::u32string_view text, Voice voice) {
  while (!text.empty() && text.front() == U' ') text.remove_prefix(1);
  if (text.empty()) return;
  spiel_web_announce(text.data(), static_cast<int>(text.size()), voice == Voice::Urgent ? 1 : 0);
}

}  // namespace spiel
