// Text lines need only what a teletype has: characters, carriage return, line
// feed and backspace. The terminal is in raw mode, so a line ends with CR LF.
// A line is ended only when the next one begins, so that the cursor stays
// after a question, where the answer is typed.
#include "host/terminal/output/text_lines.h"

#include <algorithm>

#include "host/terminal/output/frame_writer.h"
#include "screen/cp437.h"

namespace spiel::term {
namespace {

// The characters still showing on a row, without the blanks at its end.
std::string rowText(const Display& d, int row) {
  std::string text;
  for (int column = 1; column <= d.columns(); ++column) text += static_cast<char>(d.cell(row, column).shown());
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Where the text printed into a row ends: just after the last cell that
// changed from `before` to a character in `now`; 0 when none did.
size_t printedEnd(std::string_view before, std::string_view now) {
  for (size_t i = now.size(); i-- > 0;) {
    if (now[i] != ' ' && (i >= before.size() || before[i] != now[i])) return i + 1;
  }
  return 0;
}

size_t commonPrefix(std::string_view a, std::string_view b) {
  const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return static_cast<size_t>(ia - a.begin());
}

}  // namespace

std::string_view asciiFor(char32_t ch) {
  static constexpr std::string_view kPrintable =
      " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
  if (ch >= 0x20 && ch < 0x7F) return kPrintable.substr(ch - 0x20, 1);
  if (ch >= 0x2500 && ch <= 0x257F) {  // box drawing
    if (ch == 0x2500 || ch == 0x2550) return "-";
    if (ch == 0x2502 || ch == 0x2551) return "|";
    return "+";
  }
  if ((ch >= 0x2580 && ch <= 0x259F) || ch == 0x25A0) return "#";  // blocks, shades, the square
  switch (ch) {
    case U'ä': return "ae";
    case U'ö': return "oe";
    case U'ü': return "ue";
    case U'Ä': return "Ae";
    case U'Ö': return "Oe";
    case U'Ü': return "Ue";
    case U'ß': return "ss";
    case U'æ': return "ae";
    case U'Æ': return "AE";
    case U'á': case U'à': case U'â': case U'å': case U'ª': case U'α': return "a";
    case U'é': case U'è': case U'ê': case U'ë': case U'ε': return "e";
    case U'í': case U'ì': case U'î': case U'ï': return "i";
    case U'ó': case U'ò': case U'ô': case U'º': return "o";
    case U'ú': case U'ù': case U'û': case U'µ': return "u";
    case U'ñ': return "n";
    case U'Ñ': return "N";
    case U'ç': case U'¢': return "c";
    case U'Ç': return "C";
    case U'É': return "E";
    case U'Å': return "A";
    case U'ÿ': return "y";
    case U'£': return "L";
    case U'¥': return "Y";
    case U'ƒ': return "f";
    case U'¡': return "!";
    case U'«': return "<<";
    case U'»': return ">>";
    case U'½': return "1/2";
    case U'¼': return "1/4";
    case U'±': return "+-";
    case U'≥': return ">=";
    case U'≤': return "<=";
    case U'÷': return "/";
    case U'≈': return "~";
    case U'≡': return "=";
    case U'°': return "o";
    case U'·': case U'∙': return ".";
    case U'²': return "2";
    case U'\u00A0': return " ";
    default: return "?";
  }
}

TextLines::Sources TextLines::sourcesOf(const Display& d) {
  return Sources{d.cellVersion(), d.scrolls(), d.typing(), d.typing() ? d.typed() : TypedLine{}};
}

void TextLines::append(std::string& out, std::string_view cp437) const {
  for (const char byte : cp437) {
    const char32_t ch = cp437ToUnicode(static_cast<uint8_t>(byte));
    if (charset_ == TextCharset::Utf8) {
      appendPrintable(out, ch == 0 ? U' ' : ch);
    } else {
      out += asciiFor(ch);
    }
  }
}

size_t TextLines::width(std::string_view cp437) const {
  if (charset_ == TextCharset::Utf8) return cp437.size();
  size_t columns = 0;
  for (const char byte : cp437) columns += asciiFor(cp437ToUnicode(static_cast<uint8_t>(byte))).size();
  return columns;
}

// The text area's rows 1 to 24 moved up; row 25 never scrolls.
void TextLines::scroll(uint64_t scrolls) {
  const uint64_t by = scrolls - scrolls_;
  scrolls_ = scrolls;
  if (by == 0) return;
  const int shift = static_cast<int>(std::min<uint64_t>(by, kTextAreaRows));
  for (int row = 1; row <= kTextAreaRows; ++row) {
    rows_[static_cast<size_t>(row - 1)] = row + shift <= kTextAreaRows ? rows_[static_cast<size_t>(row - 1 + shift)] : "";
  }
  if (line_.row >= 1 && line_.row <= kTextAreaRows) line_.row = std::max(0, line_.row - shift);
}

void TextLines::startLine(std::string& out, int row, std::string_view text) {
  // Back from the shell the cursor stands at the start of a line (after the
  // shell's own); a second return with nothing in between writes the same
  // line over itself.
  if (lineOpen_) {
    out += "\r\n";
  } else if (resumed_) {
    out += '\r';
  }
  resumed_ = false;
  append(out, text);
  line_ = Line{row, std::string(text), text.size()};
  lineOpen_ = true;
}

// The question and the answer as the line editor has them. Its rows below the
// first are not lines of their own: where the answer wraps in the grid, it
// runs on here.
void TextLines::typedLine(std::string& out, const Display& d) {
  const int row = d.typed().start.row;
  std::string text;
  if (row >= 1) {
    for (int column = 1; column < d.typed().start.column && column <= d.columns(); ++column) {
      text += static_cast<char>(d.cell(row, column).shown());
    }
  }
  const size_t cursor = text.size() + std::min(d.typed().position, d.typed().text.size());
  text += d.typed().text;
  if (!lineOpen_ || line_.row != std::max(row, 1)) startLine(out, std::max(row, 1), text);
  edit(out, text, cursor);
}

// Changes the line the cursor stands on into `text`, the cursor at `cursor`:
// from the first character that differs, reached by backspaces or by a
// carriage return and the characters before it, whichever is shorter; the
// rest written over, blanks where the old line was longer. Only within one
// row of the terminal: a line as wide as the terminal has wrapped, and
// neither moves back across a wrap, so it is written again on a line of its
// own and the cursor stays at its end.
void TextLines::edit(std::string& out, const std::string& text, size_t cursor) {
  const std::string& old = line_.text;
  const bool fits = width(old) < static_cast<size_t>(columns_) && width(text) < static_cast<size_t>(columns_);
  if (old == text && (line_.cursor == cursor || !fits)) return;
  const size_t same = commonPrefix(old, text);
  if (!fits) {
    if (same == old.size() && line_.cursor == old.size()) {
      append(out, std::string_view(text).substr(same));
    } else {
      startLine(out, line_.row, text);
    }
    line_.text = text;
    line_.cursor = text.size();
    return;
  }
  // The shorter of two ways from column `from` back to the column after `prefix`.
  const auto back = [this](std::string& to, size_t from, std::string_view prefix) {
    const size_t target = width(prefix);
    std::string way(from - target, '\b');
    std::string fromStart = "\r";
    append(fromStart, prefix);
    to += fromStart.size() < way.size() ? fromStart : way;
  };
  const size_t at = width(std::string_view(old).substr(0, line_.cursor));
  const size_t sameWidth = width(std::string_view(text).substr(0, same));
  if (at >= sameWidth) {
    back(out, at, std::string_view(text).substr(0, same));
  } else {
    append(out, std::string_view(old).substr(line_.cursor, same - line_.cursor));  // over what is there
  }
  append(out, std::string_view(text).substr(same));
  size_t end = width(text);
  if (const size_t oldWidth = width(old); oldWidth > end) {
    out.append(oldWidth - end, ' ');
    end = oldWidth;
  }
  back(out, end, std::string_view(text).substr(0, cursor));
  line_.text = text;
  line_.cursor = cursor;
}

std::string TextLines::update(const Display& d) {
  std::string out;
  seen_ = sourcesOf(d);
  scroll(d.scrolls());
  // The grid rows the line being typed covers, from its first character to
  // its last (or the cursor past it).
  int typedFirst = 0, typedLast = -1;
  if (d.typing()) {
    typedFirst = std::max(d.typed().start.row, 1);
    const size_t end = static_cast<size_t>(std::max(d.typed().start.column, 1) - 1) +
                       std::max(d.typed().text.size(), d.typed().position);
    const size_t extraRows = end == 0 ? 0 : (end - 1) / static_cast<size_t>(std::max(d.columns(), 1));
    typedLast = std::clamp(d.typed().start.row + static_cast<int>(extraRows), typedFirst, kRows);
  }
  for (int row = 1; row <= kRows; ++row) {
    std::string text = rowText(d, row);
    std::string& before = rows_[static_cast<size_t>(row - 1)];
    if (row >= typedFirst && row <= typedLast) {
      before = std::move(text);
      if (row == typedFirst) typedLine(out, d);
      continue;
    }
    if (text == before) continue;
    // What was printed ends at the last cell that changed to show a
    // character: older text after it, which the print left standing, is no
    // part of it, nor are cells only blanked.
    const size_t printed = printedEnd(before, text);
    before = text;
    if (printed == 0) {
      // Erased, not printed: nothing grows on it any more.
      if (line_.row == row) line_.row = 0;
      continue;
    }
    const std::string_view line = std::string_view(before).substr(0, printed);
    const bool atEnd = lineOpen_ && line_.cursor == line_.text.size();
    if (atEnd && line_.row == row && line.starts_with(line_.text)) {
      append(out, line.substr(line_.text.size()));
    } else if (atEnd && line_.row == row - 1 && line_.toLastColumn && line.front() != ' ') {
      append(out, line);  // the grid wrapped it inside a word: the line goes on
    } else {
      startLine(out, row, line);
    }
    line_ = Line{row, std::string(line), line.size(), printed == static_cast<size_t>(d.columns())};
  }
  return out;
}

std::string TextLines::words(std::string_view cp437) {
  std::string out;
  startLine(out, 0, cp437);
  return out;
}

void TextLines::forget() {
  lineOpen_ = false;
  resumed_ = true;
  line_.row = 0;
  seen_.reset();
}

std::string TextLines::finish() {
  if (!lineOpen_) return {};
  lineOpen_ = false;
  line_.row = 0;
  return "\r\n";
}

}  // namespace spiel::term
