// The line editor of line input: one line of at most 255 characters, typed at
// the cursor and echoed on the grid, wrapping and scrolling like printed text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "screen/display.h"
#include "screen/host.h"

namespace spiel {
class PageWrite;
}

namespace spiel {

inline constexpr size_t kMaxLineLength = 255;

enum class EditOutcome : uint8_t {
  Editing,    // the line goes on
  Done,       // Enter: the line is complete, the cursor after its last character
  Interrupt,  // Ctrl+C or Ctrl+Break
};

class LineEditor {
 public:
  // The line starts at the display's cursor; the echo goes to its text grid.
  explicit LineEditor(Display& display);

  EditOutcome handleKey(Key key);

  const std::string& text() const { return text_; }
  size_t position() const { return position_; }
  // The cell of the line's first character (its row moves up as the text area scrolls).
  Cursor start() const { return Cursor{rows_.front(), startColumn_}; }
  bool insertMode() const { return insert_; }
  // Whether the last key changed the page (and so wants presenting).
  bool echoed() const { return echoed_; }
  // Whether the last key was refused with a beep, which the caller sounds.
  bool beeped() const { return beeped_; }

 private:
  // Each key's echo is one write of the page.
  void typeChar(PageWrite& write, uint8_t ch);
  void typeTab(PageWrite& write);
  void erase(PageWrite& write, size_t index);
  void eraseFrom(PageWrite& write, size_t index);
  void echoFrom(PageWrite& write, size_t index);
  void placeCursor(size_t index);
  void placeCursorToEchoFrom(size_t index);
  size_t rowOf(size_t index) const;  // which of the line's rows holds `index`
  Cursor cellOf(size_t index) const;
  void moveToWordStart(bool forward);

  Display& display_;
  std::string text_;
  size_t position_ = 0;
  bool insert_ = false;
  bool echoed_ = false;
  bool beeped_ = false;
  int startColumn_;
  std::vector<int> rows_;  // the grid row of each of the line's rows
};

}  // namespace spiel
