// The tests' model of a terminal: just enough to replay what the terminal host
// sends and read back what a player would see. CUP, CUU, CUD, CUF, CUB, CHA,
// ECH, REP, ED 2, DA queries, private modes (counted, not modelled), SGR 0, 4, 7
// and the 16, 256 and true colours; carriage return, line feed and backspace
// as a raw terminal takes them, BEL counted; UTF-8 text, no autowrap. Anything
// else is an error, so a writer cannot slip in a byte the terminal would take
// for a control. For tests only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/terminal/output/frame.h"
#include "host/terminal/picture/block_complement.h"
#include "screen/display.h"

namespace spiel::term {

// What a terminal shows for colour index `n` of the 256.
inline uint32_t indexedRgb(int n) {
  constexpr int kEgaOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  if (n < 16) return egaRgb(static_cast<uint8_t>(kEgaOfAnsi[n & 7] | (n & 8)));
  if (n >= 232) {
    const uint32_t level = static_cast<uint32_t>(8 + 10 * (n - 232));
    return level << 16 | level << 8 | level;
  }
  constexpr uint32_t kLevels[6] = {0, 95, 135, 175, 215, 255};
  const int c = n - 16;
  return kLevels[c / 36] << 16 | kLevels[c / 6 % 6] << 8 | kLevels[c % 6];
}

class MiniTerminal {
 public:
  int rows, columns;
  std::vector<TermCell> cells;
  std::string error;
  int bells = 0;
  int attributeQueries = 0;  // ESC [ c

  explicit MiniTerminal(int rowCount = kFrameRows, int columnCount = kFrameColumns)
      : rows(rowCount), columns(columnCount), cells(static_cast<size_t>(rowCount * columnCount)) {
    clear();
  }

  TermCell& at(int row, int column) { return cells[static_cast<size_t>(row * columns + column)]; }
  const TermCell& at(int row, int column) const { return cells[static_cast<size_t>(row * columns + column)]; }

  void apply(const std::string& bytes) {
    size_t i = 0;
    while (i < bytes.size() && error.empty()) {
      const auto b = static_cast<uint8_t>(bytes[i]);
      if (b == 0x1b) {
        i = escape(bytes, i);
      } else if (b == '\r') {
        column_ = 0, ++i;
      } else if (b == '\n') {
        row_ = std::min(rows - 1, row_ + 1), ++i;
      } else if (b == '\b') {
        column_ = std::max(0, column_ - 1), ++i;
      } else if (b == '\a') {
        ++bells, ++i;
      } else if (b < 0x20 || b == 0x7f) {
        error = "control byte " + std::to_string(b) + " at " + std::to_string(i);
      } else {
        i = text(bytes, i);
      }
    }
  }

  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }

 private:
  int row_ = 0, column_ = 0;
  TermCell pen_;
  std::optional<char32_t> printed_;  // the last character written, for REP

  void clear() {
    for (TermCell& c : cells) c = TermCell{U' ', 0, pen_.bg, CellStyle::Plain};
  }

  size_t escape(const std::string& s, size_t i) {
    if (i + 1 >= s.size() || s[i + 1] != '[') {
      error = "not a CSI at " + std::to_string(i);
      return s.size();
    }
    size_t j = i + 2;
    const bool isPrivate = j < s.size() && s[j] == '?';
    if (isPrivate) ++j;
    std::vector<int> params;
    int current = -1;
    while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';')) {
      if (s[j] == ';') {
        params.push_back(current < 0 ? 0 : current);
        current = -1;
      } else {
        current = (current < 0 ? 0 : current) * 10 + (s[j] - '0');
      }
      ++j;
    }
    params.push_back(current < 0 ? 0 : current);
    if (j >= s.size()) {
      error = "unfinished CSI";
      return s.size();
    }
    const int n = std::max(params[0], 1);
    if (isPrivate) {
      if (s[j] != 'h' && s[j] != 'l') error = std::string("unexpected private final ") + s[j];
      return j + 1;
    }
    switch (s[j]) {
      case 'H':
        row_ = std::min(rows, n) - 1;
        column_ = params.size() > 1 ? std::min(columns, std::max(params[1], 1)) - 1 : 0;
        break;
      case 'A': row_ = std::max(0, row_ - n); break;
      case 'B': row_ = std::min(rows - 1, row_ + n); break;
      case 'C': column_ = std::min(columns - 1, column_ + n); break;
      case 'D': column_ = std::max(0, column_ - n); break;
      case 'G': column_ = std::min(columns, n) - 1; break;
      case 'b':
        if (!printed_ || *printed_ >= 0x80) error = "REP after no ASCII character (tmux repeats only those)";
        for (int k = 0; k < n && error.empty(); ++k) put(*printed_);
        break;
      case 'X':
        for (int c = column_; c < std::min(columns, column_ + n); ++c) at(row_, c) = TermCell{U' ', 0, pen_.bg, CellStyle::Plain};
        break;
      case 'J':
        if (params[0] != 2) error = "ED other than 2";
        clear();
        break;
      case 'c':
        if (params[0] != 0) error = "DA with a parameter";
        ++attributeQueries;
        break;
      case 'm': sgr(params); break;
      default: error = std::string("unexpected final ") + s[j];
    }
    return j + 1;
  }

  void sgr(const std::vector<int>& p) {
    for (size_t k = 0; k < p.size(); ++k) {
      const int v = p[k];
      if (v == 0) {
        pen_ = TermCell{};
      } else if (v == 7) {
        pen_.style = CellStyle::Reverse;
      } else if (v == 4) {
        pen_.style = CellStyle::Underline;
      } else if ((v == 38 || v == 48) && k + 4 < p.size() && p[k + 1] == 2) {
        (v == 38 ? pen_.fg : pen_.bg) = static_cast<uint32_t>(p[k + 2] << 16 | p[k + 3] << 8 | p[k + 4]);
        k += 4;
      } else if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5 && p[k + 2] < 256) {
        (v == 38 ? pen_.fg : pen_.bg) = indexedRgb(p[k + 2]);
        k += 2;
      } else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) {
        pen_.fg = indexedRgb(v % 10 + (v >= 90 ? 8 : 0));
      } else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107)) {
        pen_.bg = indexedRgb(v % 10 + (v >= 100 ? 8 : 0));
      } else {
        error = "unexpected SGR " + std::to_string(v);
      }
    }
  }

  size_t text(const std::string& s, size_t i) {
    const auto b = static_cast<uint8_t>(s[i]);
    const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t ch = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length; ++k) ch = (ch << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
    if (ch >= 0x80 && ch < 0xA0) error = "C1 control";
    put(ch);
    return i + length;
  }

  void put(char32_t ch) {
    TermCell& cell = at(row_, column_);
    cell = pen_;
    cell.ch = ch;
    printed_ = ch;
    if (column_ < columns - 1) ++column_;
  }
};

// Whether the cells show the same: blank cells do not care for their
// foreground colour, full blocks not for their background, and a block symbol
// may come as its complement in the swapped colours.
inline bool looksSame(const TermCell& a, const TermCell& b) {
  const bool plain = a.style == CellStyle::Plain && b.style == CellStyle::Plain;
  if (plain && a.ch == kFullBlock) return looksSame(TermCell{U' ', 0, a.fg}, b);
  if (plain && b.ch == kFullBlock) return looksSame(a, TermCell{U' ', 0, b.fg});
  if (plain && a.ch != b.ch && complementSymbol(a.ch) == b.ch) return a.fg == b.bg && a.bg == b.fg;
  if (a.ch != b.ch || a.bg != b.bg || a.style != b.style) return false;
  return a.fg == b.fg || (a.ch == U' ' && a.style == CellStyle::Plain);
}

}  // namespace spiel::term
