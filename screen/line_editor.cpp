#include "screen/line_editor.h"

#include <cassert>

#include "screen/page_write.h"
#include "screen/text_grid.h"

namespace spiel {
namespace {

bool isWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

LineEditor::LineEditor(Display& display) : display_(display), startColumn_(display.cursor().column) {
  // A line that starts past the last column begins on the next row, as printing would.
  if (startColumn_ > display.columns()) {
    PageWrite write(display_);
    lineEnd(write);
    startColumn_ = 1;
  }
  rows_.push_back(display_.cursor().row);
}

size_t LineEditor::rowOf(size_t index) const {
  return (static_cast<size_t>(startColumn_) - 1 + index) / static_cast<size_t>(display_.columns());
}

Cursor LineEditor::cellOf(size_t index) const {
  const int columns = display_.columns();
  const int linear = startColumn_ - 1 + static_cast<int>(index);
  return Cursor{rows_[rowOf(index)], linear % columns + 1};
}

// The editing position: where the character at `index` goes, except at the end
// of a line that fills its last row, where the cursor waits past the last column.
void LineEditor::placeCursor(size_t index) {
  if (index == text_.size()) {
    placeCursorToEchoFrom(index);
  } else {
    display_.setCursor(cellOf(index));
  }
}

// Where printing the line from `index` starts: at any row boundary the cursor
// waits past the last column, so that printing takes the line end (and any
// scroll) that printing there would.
void LineEditor::placeCursorToEchoFrom(size_t index) {
  if (index > 0 && rowOf(index) != rowOf(index - 1)) {
    display_.setCursor(Cursor{rows_[rowOf(index - 1)], display_.columns() + 1});
  } else {
    display_.setCursor(cellOf(index));
  }
}

// Prints the line again from `index` to its end, wrapping and scrolling as
// printed text does. Each of the line's rows is where its characters were
// printed last: a scroll moves those on the text area up one row, but not one
// on row 25, which never scrolls (a line typed there goes on from row 24).
void LineEditor::echoFrom(PageWrite& write, size_t index) {
  placeCursorToEchoFrom(index);
  for (size_t i = index; i < text_.size(); ++i) {
    const uint64_t scrollsBefore = display_.scrolls();
    putChar(write, static_cast<uint8_t>(text_[i]));
    const int scrolled = static_cast<int>(display_.scrolls() - scrollsBefore);
    for (int& row : rows_) {
      if (row <= kTextAreaRows) row -= scrolled;
    }
    if (rowOf(i) >= rows_.size()) rows_.resize(rowOf(i) + 1);
    rows_[rowOf(i)] = display_.cursor().row;
  }
  echoed_ = true;
}

void LineEditor::typeChar(PageWrite& write, uint8_t ch) {
  if (position_ < text_.size() && !insert_) {
    text_[position_] = static_cast<char>(ch);
    const Cursor cell = cellOf(position_);
    placeChar(write, cell.row, cell.column, ch);
    echoed_ = true;
  } else if (text_.size() >= kMaxLineLength) {
    beeped_ = true;
    return;
  } else {
    text_.insert(position_, 1, static_cast<char>(ch));
    echoFrom(write, position_);
  }
  ++position_;
}

void LineEditor::typeTab(PageWrite& write) {
  const size_t blanks = 8 - position_ % 8;
  const size_t length = insert_ ? text_.size() + blanks : std::max(text_.size(), position_ + blanks);
  if (length > kMaxLineLength) {
    beeped_ = true;
    return;
  }
  for (size_t i = 0; i < blanks; ++i) typeChar(write, ' ');
}

// Removes one character; the rest moves one cell left and the freed cell is blanked.
void LineEditor::erase(PageWrite& write, size_t index) {
  assert(index < text_.size() && "erasing inside the line");
  text_.erase(index, 1);
  echoFrom(write, index);
  const Cursor freed = cellOf(text_.size());
  placeChar(write, freed.row, freed.column, ' ');
}

void LineEditor::eraseFrom(PageWrite& write, size_t index) {
  for (size_t i = index; i < text_.size(); ++i) {
    const Cursor cell = cellOf(i);
    placeChar(write, cell.row, cell.column, ' ');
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
  beeped_ = false;
  PageWrite write(display_);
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
          erase(write, position_);
        } else if (!text_.empty()) {
          erase(write, 0);
        }
        break;
      case kTab:
        typeTab(write);
        break;
      case kEsc:
        insert_ = false;
        eraseFrom(write, 0);
        position_ = 0;
        break;
      default:
        if (key.code < 0x20 || key.code == 0x7F) {
          beeped_ = true;
        } else {
          typeChar(write, key.code);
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
          typeChar(write, ' ');  // beeps on a full line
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
        eraseFrom(write, position_);
        break;
      case scan::Ins:
        insert_ = !insert_;
        break;
      case scan::Del:
        if (position_ < text_.size()) erase(write, position_);
        break;
      default:
        beeped_ = true;  // Up, Down, Ctrl+Home, function keys
    }
  }
  placeCursor(position_);
  return outcome;
}

}  // namespace spiel
