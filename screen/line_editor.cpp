#include "screen/line_editor.h"

#include <cassert>

#include "screen/screen.h"

namespace spiel {
namespace {

bool isWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

LineEditor::LineEditor(Screen& screen)
    : screen_(screen),
      startRow_(screen.display().cursor.row),
      startColumn_(screen.display().cursor.column),
      scrollsAtStart_(screen.scrollCount()) {
  // A line that starts past the last column begins on the next row, as printing would.
  if (startColumn_ > screen.display().columns) {
    screen_.lineEnd();
    startRow_ = screen.display().cursor.row;
    startColumn_ = 1;
    scrollsAtStart_ = screen.scrollCount();
  }
}

// Every scroll while the line is edited moves its start one row up.
int LineEditor::startRow() const {
  return startRow_ - static_cast<int>(screen_.scrollCount() - scrollsAtStart_);
}

void LineEditor::cellOf(size_t index, int& row, int& column) const {
  const int columns = screen_.display().columns;
  const int linear = startColumn_ - 1 + static_cast<int>(index);
  row = startRow() + linear / columns;
  column = linear % columns + 1;
}

// Puts the cursor where the character at `index` goes. At the end of a line
// that fills its last row the cursor waits past the last column, as after
// printing there; `pending` asks for that at any row boundary, so that printing
// from there takes the line end (and any scroll) that printing would.
void LineEditor::placeCursor(size_t index, bool pending) {
  int row, column;
  cellOf(index, row, column);
  if (index > 0 && column == 1 && (pending || index == text_.size())) {
    cellOf(index - 1, row, column);
    ++column;
  }
  screen_.setCursor(row, column);
}

// Prints the line again from `index` to its end, wrapping and scrolling as needed.
void LineEditor::echoFrom(size_t index) {
  placeCursor(index, true);
  for (size_t i = index; i < text_.size(); ++i) screen_.putChar(static_cast<uint8_t>(text_[i]));
  echoed_ = true;
}

void LineEditor::typeChar(uint8_t ch) {
  if (position_ < text_.size() && !insert_) {
    text_[position_] = static_cast<char>(ch);
    int row, column;
    cellOf(position_, row, column);
    screen_.placeChar(row, column, ch);
    echoed_ = true;
  } else if (text_.size() >= kMaxLineLength) {
    screen_.beep();
    return;
  } else {
    text_.insert(position_, 1, static_cast<char>(ch));
    echoFrom(position_);
  }
  ++position_;
}

void LineEditor::typeTab() {
  const size_t blanks = 8 - position_ % 8;
  const size_t length = insert_ ? text_.size() + blanks : std::max(text_.size(), position_ + blanks);
  if (length > kMaxLineLength) {
    screen_.beep();
    return;
  }
  for (size_t i = 0; i < blanks; ++i) typeChar(' ');
}

// Removes one character; the rest moves one cell left and the freed cell is blanked.
void LineEditor::erase(size_t index) {
  assert(index < text_.size() && "erasing inside the line");
  text_.erase(index, 1);
  echoFrom(index);
  screen_.putChar(' ');
}

void LineEditor::eraseFrom(size_t index) {
  for (size_t i = index; i < text_.size(); ++i) {
    int row, column;
    cellOf(i, row, column);
    screen_.placeChar(row, column, ' ');
    echoed_ = true;
  }
  text_.resize(index);
}

void LineEditor::moveToWordStart(bool forward) {
  const auto startsWord = [&](size_t i) {
    return isWordChar(text_[i]) && (i == 0 || !isWordChar(text_[i - 1]));
  };
  if (forward) {
    for (size_t i = position_ + 1; i < text_.size(); ++i)
      if (startsWord(i)) { position_ = i; return; }
  } else {
    for (size_t i = position_; i-- > 0;)
      if (startsWord(i)) { position_ = i; return; }
  }
}

EditOutcome LineEditor::handleKey(Key key) {
  echoed_ = false;
  EditOutcome outcome = EditOutcome::Editing;
  if (!key.isExtended()) {
    switch (key.code) {
      case kInterrupt:
        position_ = text_.size();
        outcome = EditOutcome::Interrupt;
        break;
      case kEnter:
        insert_ = false;
        position_ = text_.size();
        outcome = EditOutcome::Done;
        break;
      case kBackspace:
        if (position_ > 0) {
          --position_;
          erase(position_);
        } else if (!text_.empty()) {
          erase(0);
        }
        break;
      case kTab:
        typeTab();
        break;
      case kEsc:
        insert_ = false;
        eraseFrom(0);
        position_ = 0;
        break;
      default:
        if (key.code < 0x20 || key.code == 0x7F) {
          screen_.beep();
        } else {
          typeChar(key.code);
        }
    }
  } else {
    switch (key.scan) {
      case scan::Break:
        position_ = text_.size();
        outcome = EditOutcome::Interrupt;
        break;
      case scan::Left:
        insert_ = false;
        if (position_ > 0) --position_;
        break;
      case scan::Right:
        insert_ = false;
        if (position_ < text_.size()) {
          ++position_;
        } else {
          typeChar(' ');  // beeps on a full line
        }
        break;
      case scan::CtrlLeft:
      case scan::CtrlRight:
        insert_ = false;
        moveToWordStart(key.scan == scan::CtrlRight);
        break;
      case scan::Home:
        insert_ = false;
        position_ = 0;
        break;
      case scan::End:
        insert_ = false;
        position_ = text_.size();
        break;
      case scan::CtrlEnd:
        insert_ = false;
        eraseFrom(position_);
        break;
      case scan::Ins:
        insert_ = !insert_;
        break;
      case scan::Del:
        if (position_ < text_.size()) erase(position_);
        break;
      default:
        screen_.beep();  // Up, Down, Ctrl+Home, function keys
    }
  }
  placeCursor(position_);
  return outcome;
}

}  // namespace spiel
