// The diffing writer. Each update starts from an unknown cursor and unknown
// colours, so it never depends on what an earlier write left behind. Within an
// update it knows both, and picks the shortest way to each changed cell: an
// absolute or a relative move, or writing a short gap again.
#include "host/terminal/frame_writer.h"

#include <optional>

#include "screen/utf8.h"

namespace spiel::term {
namespace {

// A line feed or a backspace a step is as short as a CSI for up to this many steps.
constexpr int kMaxSingleSteps = 3;

struct Attributes {
  uint32_t fg = 0;
  uint32_t bg = 0;
  CellStyle style = CellStyle::Plain;
  friend bool operator==(const Attributes&, const Attributes&) = default;
};

bool isBlank(const TermCell& c) { return c.ch == U' ' && c.style == CellStyle::Plain; }

// The attributes to write `c` with, given those in effect: a plain blank does
// not care for the foreground.
Attributes attributesFor(const TermCell& c, const std::optional<Attributes>& current) {
  Attributes a{c.fg, c.bg, c.style};
  if (current && isBlank(c)) a.fg = current->fg;
  return a;
}

void appendStyle(std::string& out, CellStyle style) {
  if (style == CellStyle::Reverse) out += ";7";
  if (style == CellStyle::Underline) out += ";4";
}

void appendAttributes(std::string& out, const std::optional<Attributes>& current,
                      const Attributes& wanted, ColourDepth depth) {
  out += "\x1b[";
  if (depth == ColourDepth::None) {
    out += '0';
    appendStyle(out, wanted.style);
  } else if (current && current->style == wanted.style) {
    // Only the colour that changed.
    bool first = true;
    if (current->fg != wanted.fg) {
      appendColour(out, true, wanted.fg, depth);
      first = false;
    }
    if (current->bg != wanted.bg) {
      if (!first) out += ';';
      appendColour(out, false, wanted.bg, depth);
    }
  } else {
    out += '0';
    appendStyle(out, wanted.style);
    out += ';';
    appendColour(out, true, wanted.fg, depth);
    out += ';';
    appendColour(out, false, wanted.bg, depth);
  }
  out += 'm';
}

std::string csi(int n, char final) {
  std::string s = "\x1b[";
  if (n != 1) s += std::to_string(n);
  s += final;
  return s;
}

// The cursor and colours while one update is written, in terminal coordinates.
class Wire {
 public:
  Wire(std::string& out, WireFormat format) : out_(out), format_(format) {}

  // The cursor to (row, column), `gap` the cells the cursor would pass over
  // on its row if they were written again (empty when it would pass none).
  void moveTo(int row, int column, const TermCell* gap, int gapLength) {
    if (row == row_ && column == column_) return;
    std::string best = absolute(row, column);
    if (row_ >= 0) {
      std::string vertical;
      if (row > row_) vertical = row - row_ <= kMaxSingleSteps ? std::string(static_cast<size_t>(row - row_), '\n')
                                                                : csi(row - row_, 'B');
      if (row < row_) vertical = csi(row_ - row, 'A');
      std::string horizontal = column == 0 ? "\r" : csi(column + 1, 'G');
      if (column_ >= 0 && column > column_) {
        const std::string forward = csi(column - column_, 'C');
        if (forward.size() < horizontal.size()) horizontal = forward;
        if (row == row_ && gap != nullptr && gapLength == column - column_) rewriteGap(gap, gapLength, horizontal);
      } else if (column_ >= 0 && column < column_) {
        const std::string back = column_ - column <= kMaxSingleSteps
                                     ? std::string(static_cast<size_t>(column_ - column), '\b')
                                     : csi(column_ - column, 'D');
        if (back.size() < horizontal.size()) horizontal = back;
      } else if (column == column_) {
        horizontal.clear();
      }
      if (vertical.size() + horizontal.size() < best.size()) {
        best = vertical;
        best += horizontal;
      }
    }
    out_ += best;
    row_ = row;
    column_ = column;
  }

  void setAttributes(const TermCell& cell) {
    const Attributes wanted = attributesFor(cell, current_);
    if (current_ && *current_ == wanted) return;
    appendAttributes(out_, current_, wanted, format_.depth);
    current_ = wanted;
  }

  // Writes `cell` at the cursor; `lastColumn`: the terminal's cursor stays put there.
  void put(const TermCell& cell, bool lastColumn) {
    setAttributes(cell);
    appendPrintable(out_, cell.ch);
    column_ = lastColumn ? -1 : column_ + 1;  // with autowrap off the column stays: not counted on
  }

  // Blanks `n` cells from the cursor in the background of `blank`, the cursor staying.
  void erase(const TermCell& blank, int n) {
    setAttributes(blank);
    out_ += csi(n, 'X');
  }

  bool plainBlank() const { return current_ && current_->style == CellStyle::Plain; }
  const std::optional<Attributes>& attributes() const { return current_; }

 private:
  static std::string absolute(int row, int column) {
    std::string s = "\x1b[";
    if (row != 0 || column != 0) s += std::to_string(row + 1);
    if (column != 0) {
      s += ';';
      s += std::to_string(column + 1);
    }
    s += 'H';
    return s;
  }

  // Writing the passed cells again may be shorter than the move.
  void rewriteGap(const TermCell* gap, int n, std::string& move) const {
    if (!current_) return;
    std::string text;
    for (int c = 0; c < n; ++c) {
      if (attributesFor(gap[c], current_) != *current_) return;
      appendPrintable(text, gap[c].ch);
      if (text.size() > move.size()) return;
    }
    move = text;
  }

  std::string& out_;
  WireFormat format_;
  std::optional<Attributes> current_;
  int row_ = -1, column_ = -1;  // -1: not known
};

// ECH pays where a run of blanks is longer than the sequence and a move past it.
bool eraseIsShorter(int n) { return n >= 10; }

}  // namespace

void appendPrintable(std::string& out, char32_t ch) {
  const bool control = ch < 0x20 || (ch >= 0x7F && ch < 0xA0);
  // Terminals disagree on the width of a non-character, which would shift the
  // rest of its row.
  const bool noncharacter = (ch >= 0xFDD0 && ch <= 0xFDEF) || (ch & 0xFFFE) == 0xFFFE;
  if (control || noncharacter || !isScalarValue(ch)) ch = U' ';
  appendUtf8(out, ch);
}

std::string frameUpdate(const Frame* shown, const Frame& next, WireFormat format, FrameView view) {
  std::string out;
  if (shown == nullptr) out += "\x1b[0m\x1b[2J";
  Wire wire(out, format);
  const auto changed = [&](int row, int column) {
    return shown == nullptr || !(shown->at(row, column) == next.at(row, column));
  };

  for (int row = view.first; row < view.first + view.rows; ++row) {
    const int terminalRow = row - view.first + view.top;
    int after = -1;  // the frame column after the last one written on this row
    for (int column = 0; column < kFrameColumns; ++column) {
      if (!changed(row, column)) continue;
      const TermCell& cell = next.at(row, column);
      const int gapStart = after >= 0 && after < column ? after : column;
      wire.moveTo(terminalRow, view.left + column, &next.at(row, gapStart), column - gapStart);

      if (format.eraseCharacters && isBlank(cell)) {
        // The run of blanks in this background up to its last changed cell.
        int end = column, lastChanged = column;
        while (end + 1 < kFrameColumns && isBlank(next.at(row, end + 1)) && next.at(row, end + 1).bg == cell.bg) {
          ++end;
          if (changed(row, end)) lastChanged = end;
        }
        if (eraseIsShorter(lastChanged - column + 1)) {
          wire.erase(cell, lastChanged - column + 1);
          column = lastChanged;
          after = -1;  // the cursor stayed at the run's start
          continue;
        }
      }
      wire.put(cell, view.left + column + 1 >= view.left + kFrameColumns);
      after = column + 1;
    }
  }
  return out;
}

std::string tooSmallNotice() {
  std::string out = "\x1b[0m\x1b[2J\x1b[1;1H";
  out += kTooSmallText;
  return out;
}

}  // namespace spiel::term
