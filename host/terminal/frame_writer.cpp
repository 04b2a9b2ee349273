// The diffing writer. Each update starts from an unknown cursor and unknown
// colours, so it never depends on what an earlier write left behind.
#include "host/terminal/frame_writer.h"

#include <optional>

#include "screen/utf8.h"

namespace spiel::term {
namespace {

struct Attributes {
  uint32_t fg = 0;
  uint32_t bg = 0;
  CellStyle style = CellStyle::Plain;
  friend bool operator==(const Attributes&, const Attributes&) = default;
};

// The attributes to write `c` with, given those in effect: a plain blank does
// not care for the foreground.
Attributes attributesFor(const TermCell& c, const std::optional<Attributes>& current) {
  Attributes a{c.fg, c.bg, c.style};
  if (current && c.ch == U' ' && c.style == CellStyle::Plain) a.fg = current->fg;
  return a;
}

void appendAttributes(std::string& out, const std::optional<Attributes>& current,
                      const Attributes& wanted, ColourDepth depth) {
  out += "\x1b[";
  if (current && current->style == wanted.style) {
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
    if (wanted.style == CellStyle::Reverse) out += ";7";
    if (wanted.style == CellStyle::Underline) out += ";4";
    out += ';';
    appendColour(out, true, wanted.fg, depth);
    out += ';';
    appendColour(out, false, wanted.bg, depth);
  }
  out += 'm';
}

size_t utf8Length(char32_t ch) {
  std::string s;
  appendPrintable(s, ch);
  return s.size();
}

}  // namespace

void appendPrintable(std::string& out, char32_t ch) {
  const bool control = ch < 0x20 || (ch >= 0x7F && ch < 0xA0);
  // Terminals disagree on the width of a non-character, which would shift the
  // rest of its row.
  const bool noncharacter = (ch >= 0xFDD0 && ch <= 0xFDEF) || (ch & 0xFFFE) == 0xFFFE;
  if (control || noncharacter || !isScalarValue(ch)) ch = U' ';
  appendUtf8(out, ch);
}

std::string frameUpdate(const Frame* shown, const Frame& next, ColourDepth depth, FrameView view) {
  std::string out;
  if (shown == nullptr) out += "\x1b[0m\x1b[2J";
  std::optional<Attributes> current;
  int cursorRow = -1, cursorColumn = -1;  // -1: not known

  for (int row = view.first; row < view.first + view.rows; ++row) {
    for (int column = 0; column < kFrameColumns; ++column) {
      const TermCell& cell = next.at(row, column);
      if (shown != nullptr && shown->at(row, column) == cell) continue;

      if (cursorRow == row && cursorColumn >= 0 && cursorColumn < column) {
        // Along the row: writing a short gap again may be cheaper than a move.
        const int gap = column - cursorColumn;
        std::string move = "\x1b[" + std::to_string(gap) + "C";
        size_t rewrite = 0;
        bool sameLook = current.has_value();
        for (int c = cursorColumn; c < column && sameLook; ++c) {
          sameLook = attributesFor(next.at(row, c), current) == *current;
          rewrite += utf8Length(next.at(row, c).ch);
        }
        if (sameLook && rewrite <= move.size()) {
          for (int c = cursorColumn; c < column; ++c) appendPrintable(out, next.at(row, c).ch);
        } else {
          out += move;
        }
      } else if (cursorRow != row || cursorColumn != column) {
        out += "\x1b[" + std::to_string(row - view.first + 1) + ";" + std::to_string(column + 1) + "H";
      }

      const Attributes wanted = attributesFor(cell, current);
      if (!current || *current != wanted) {
        appendAttributes(out, current, wanted, depth);
        current = wanted;
      }
      appendPrintable(out, cell.ch);
      cursorRow = row;
      // With autowrap off the cursor stays on the last column: treat it as unknown.
      cursorColumn = column + 1 < kFrameColumns ? column + 1 : -1;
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
