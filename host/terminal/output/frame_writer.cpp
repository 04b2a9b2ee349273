// The diffing writer. Each update starts from an unknown cursor and unknown
// colours, so it never depends on what an earlier write left behind. Within an
// update it knows both, and picks the shortest way to each changed cell: an
// absolute or a relative move, or writing a short gap again.
#include "host/terminal/output/frame_writer.h"

#include <array>
#include <cassert>
#include <optional>
#include <string_view>

#include "host/terminal/picture/block_complement.h"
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

// Whether the cell shows a bright colour in its background (a full block shows none).
bool brightBehind(const TermCell& c) { return c.ch != kFullBlock && nearest16(c.bg) >= 8; }

// The attributes to write `c` with, given those in effect: a plain blank does
// not care for the foreground, a full block not for the background.
Attributes attributesFor(const TermCell& c, const std::optional<Attributes>& current) {
  Attributes a{c.fg, c.bg, c.style};
  if (current && isBlank(c)) a.fg = current->fg;
  if (current && c.ch == kFullBlock && c.style == CellStyle::Plain) a.bg = current->bg;
  return a;
}

// The cell drawn the other way round, where it is a block symbol.
std::optional<TermCell> complementOf(const TermCell& c) {
  if (c.style != CellStyle::Plain) return std::nullopt;
  const auto ch = complementSymbol(c.ch);
  if (!ch) return std::nullopt;
  return TermCell{*ch, c.bg, c.fg, CellStyle::Plain};
}

// An SGR sequence, built on the stack: the writer builds one for every cell
// it weighs, and sends few of them.
class Sgr {
 public:
  void add(char c) {
    assert(size_ < data_.size() && "an SGR sequence longer than the longest");
    data_[size_++] = c;
  }
  void colour(bool foreground, uint32_t rgb, ColourDepth depth) {
    assert(size_ + kLongestColour <= data_.size() && "room for the longest colour");
    size_ = static_cast<size_t>(writeColour(data_.data() + size_, foreground, rgb, depth) - data_.data());
  }
  std::string_view text() const { return {data_.data(), size_}; }

 private:
  // "\x1b[0;7;" and two colours and their separator and 'm'.
  std::array<char, 8 + 2 * kLongestColour + 2> data_;
  size_t size_ = 0;
};

void addStyle(Sgr& out, CellStyle style) {
  if (style == CellStyle::Reverse) {
    out.add(';');
    out.add('7');
  }
  if (style == CellStyle::Underline) {
    out.add(';');
    out.add('4');
  }
}

Sgr attributesSequence(const std::optional<Attributes>& current, const Attributes& wanted, ColourDepth depth) {
  Sgr out;
  out.add('\x1b');
  out.add('[');
  if (depth == ColourDepth::None) {
    out.add('0');
    addStyle(out, wanted.style);
  } else if (current && current->style == wanted.style) {
    // Only the colour that changed.
    bool first = true;
    if (current->fg != wanted.fg) {
      out.colour(true, wanted.fg, depth);
      first = false;
    }
    if (current->bg != wanted.bg) {
      if (!first) out.add(';');
      out.colour(false, wanted.bg, depth);
    }
  } else {
    out.add('0');
    addStyle(out, wanted.style);
    out.add(';');
    out.colour(true, wanted.fg, depth);
    out.add(';');
    out.colour(false, wanted.bg, depth);
  }
  out.add('m');
  return out;
}

// What appendPrintable writes for `ch`.
char32_t printable(char32_t ch) {
  const bool control = ch < 0x20 || (ch >= 0x7F && ch < 0xA0);
  // Terminals disagree on the width of a non-character, which would shift the
  // rest of its row.
  const bool noncharacter = (ch >= 0xFDD0 && ch <= 0xFDEF) || (ch & 0xFFFE) == 0xFFFE;
  return control || noncharacter || !isScalarValue(ch) ? U' ' : ch;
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
    out_ += attributesSequence(current_, wanted, format_.depth).text();
    current_ = wanted;
  }

  // The form of `cell` (itself or its complement) that costs the fewest bytes
  // from the attributes in effect.
  TermCell cheapestForm(const TermCell& cell) const {
    // Without colours the two forms are not told apart on the wire.
    const auto flipped = format_.depth == ColourDepth::None ? std::nullopt : complementOf(cell);
    if (!flipped || (flipped->ch == kFullBlock && !format_.fullBlock)) return cell;
    if (!format_.brightBackgrounds && brightBehind(cell) != brightBehind(*flipped)) {
      if (!brightBehind(cell)) return cell;
      TermCell turned = *flipped;
      if (turned.ch == kFullBlock) turned.bg = 0x000000;  // hidden behind the block: one the console has
      return turned;
    }
    return cost(*flipped) < cost(cell) ? *flipped : cell;
  }

  // Writes `cell` at the cursor, in the form it returns; `lastColumn`: the
  // terminal's cursor stays put there.
  TermCell put(const TermCell& given, bool lastColumn) {
    const TermCell cell = cheapestForm(given);
    setAttributes(cell);
    appendPrintable(out_, cell.ch);
    column_ = lastColumn ? -1 : column_ + 1;  // with autowrap off the column stays: not counted on
    return cell;
  }

  // Whether `cell` shows as `written` does with the attributes in effect.
  bool writesAs(const TermCell& cell, const TermCell& written) const {
    for (const auto& form : {std::optional<TermCell>(cell), complementOf(cell)}) {
      if (form && form->ch == written.ch && attributesFor(*form, current_) == *current_) return true;
    }
    return false;
  }

  // Repeats the character just written `n` times (REP) where that is
  // shorter than writing it again and the character is ASCII; false where not.
  bool repeat(const TermCell& written, int n, bool toLastColumn) {
    // tmux (3.3) repeats only ASCII characters, and others need not be
    // counted on either.
    if (written.ch >= 0x80) return false;
    std::string again;
    for (int k = 0; k < n && again.size() <= 6; ++k) appendPrintable(again, written.ch);
    const std::string rep = csi(n, 'b');
    if (rep.size() >= again.size()) return false;
    out_ += rep;
    column_ = toLastColumn ? -1 : column_ + n;
    return true;
  }

  // Blanks `n` cells from the cursor in the background of `blank`, the cursor staying.
  void erase(const TermCell& blank, int n) {
    setAttributes(blank);
    out_ += csi(n, 'X');
  }

 private:
  size_t cost(const TermCell& cell) const {
    const Attributes wanted = attributesFor(cell, current_);
    size_t bytes = utf8Length(printable(cell.ch));
    if (!current_ || *current_ != wanted) bytes += attributesSequence(current_, wanted, format_.depth).text().size();
    return bytes;
  }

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
      const TermCell cell = cheapestForm(gap[c]);
      if (attributesFor(cell, current_) != *current_) return;
      appendPrintable(text, cell.ch);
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

// The bytes of a frame update: of every cell (a cleared screen first) or of
// those in `changed`.
std::string writeFrame(const CellMask* changed, const Frame& next, WireFormat format, FrameView view) {
  std::string out;
  if (changed == nullptr) out += "\x1b[0m\x1b[2J";
  Wire wire(out, format);
  const auto isChanged = [&](int row, int column) { return changed == nullptr || changed->has(row, column); };
  // The next column from `column` on that is to be written.
  const auto from = [&](int row, int column) { return changed != nullptr ? changed->next(row, column) : column; };

  for (int row = view.first; row < view.first + view.rows; ++row) {
    if (changed != nullptr && changed->rowEmpty(row)) continue;
    const int terminalRow = row - view.first + view.top;
    int after = -1;  // the frame column after the last one written on this row
    for (int column = from(row, 0); column < kFrameColumns; column = from(row, column + 1)) {
      const TermCell& cell = next.at(row, column);
      const int gapStart = after >= 0 && after < column ? after : column;
      wire.moveTo(terminalRow, view.left + column, &next.at(row, gapStart), column - gapStart);

      if (format.eraseCharacters && isBlank(cell) && (format.brightBackgrounds || !brightBehind(cell))) {
        // The run of blanks in this background up to its last changed cell.
        int end = column, lastChanged = column;
        while (end + 1 < kFrameColumns && isBlank(next.at(row, end + 1)) && next.at(row, end + 1).bg == cell.bg) {
          ++end;
          if (isChanged(row, end)) lastChanged = end;
        }
        if (eraseIsShorter(lastChanged - column + 1)) {
          wire.erase(cell, lastChanged - column + 1);
          column = lastChanged;
          after = -1;  // the cursor stayed at the run's start
          continue;
        }
      }
      const TermCell written = wire.put(cell, column + 1 >= kFrameColumns);
      after = column + 1;
      if (format.repeat) {
        // The cells after it that look the same written the same way, up to the last changed one.
        int end = column, lastChanged = column;
        while (end + 1 < kFrameColumns && wire.writesAs(next.at(row, end + 1), written)) {
          ++end;
          if (isChanged(row, end)) lastChanged = end;
        }
        if (lastChanged > column && wire.repeat(written, lastChanged - column, lastChanged + 1 >= kFrameColumns)) {
          column = lastChanged;
          after = column + 1;
        }
      }
    }
  }
  return out;
}

}  // namespace

bool showSame(const TermCell& a, const TermCell& b) {
  if (a == b) return true;
  if (a.style != CellStyle::Plain || b.style != CellStyle::Plain) return false;
  const auto shows = [](const TermCell& c) {  // as the colours of its two halves, if it is a block symbol
    if (c.ch == U' ') return std::optional<TermCell>(TermCell{U' ', c.bg, c.bg});
    if (c.ch == kFullBlock) return std::optional<TermCell>(TermCell{U' ', c.fg, c.fg});
    return std::optional<TermCell>();
  };
  if (auto sa = shows(a), sb = shows(b); sa && sb) return *sa == *sb;
  const auto flipped = complementOf(a);
  return flipped && *flipped == b;
}

void appendPrintable(std::string& out, char32_t ch) { appendUtf8(out, printable(ch)); }

std::string frameUpdate(const Frame* shown, const Frame& next, WireFormat format, FrameView view) {
  if (shown == nullptr) return writeFrame(nullptr, next, format, view);
  CellMask changed;
  for (int row = view.first; row < view.first + view.rows; ++row) {
    for (int column = 0; column < kFrameColumns; ++column) {
      if (!showSame(shown->at(row, column), next.at(row, column))) changed.add(row, column);
    }
  }
  return writeFrame(&changed, next, format, view);
}

std::string frameUpdate(const CellMask& changed, const Frame& next, WireFormat format, FrameView view) {
  return writeFrame(&changed, next, format, view);
}

std::string tooSmallNotice() {
  std::string out = "\x1b[0m\x1b[2J\x1b[1;1H";
  out += kTooSmallText;
  return out;
}

}  // namespace spiel::term
