// For the tests: what a teletype (or a terminal that is given no escape
// sequences) shows of the bytes the text lines write: characters overwrite
// at the cursor, CR goes to the line's start, LF to the next line, BS one
// column back, BEL rings; a line as wide as the terminal wraps. Any other
// control byte, an escape sequence among them, is an error. For tests only.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "screen/utf8.h"

namespace spiel::term::testing {

struct Teletype {
  explicit Teletype(int width = 80) : columns(width) {}

  void take(const std::string& bytes) {
    std::string_view rest = bytes;
    while (!rest.empty()) {
      const auto byte = static_cast<unsigned char>(rest.front());
      if (byte == '\r') {
        column = 0;
      } else if (byte == '\n') {
        ++row;
      } else if (byte == '\b') {
        column = std::max(0, column - 1);
      } else if (byte == '\a') {
        ++bells;
      } else if (byte < 0x20 || byte == 0x7F) {
        error = "control byte " + std::to_string(byte);
        return;
      } else {
        const auto ch = decodeUtf8(rest);
        if (!ch) {
          error = "malformed UTF-8";
          return;
        }
        if (column == columns) {
          column = 0;
          ++row;
        }
        put(ch->ch);
        rest.remove_prefix(ch->length);
        continue;
      }
      rest.remove_prefix(1);
    }
  }

  void put(char32_t ch) {
    if (lines.size() <= static_cast<size_t>(row)) lines.resize(static_cast<size_t>(row) + 1);
    std::u32string& line = lines[static_cast<size_t>(row)];
    if (line.size() <= static_cast<size_t>(column)) line.resize(static_cast<size_t>(column) + 1, U' ');
    line[static_cast<size_t>(column++)] = ch;
  }

  // Line `r` (from 0) in UTF-8: its first `length` characters, or all of it
  // without the blanks at its end.
  std::string line(int r, size_t length = std::u32string::npos) const {
    std::string utf8;
    if (r < 0 || static_cast<size_t>(r) >= lines.size()) return utf8;
    const std::u32string& text = lines[static_cast<size_t>(r)];
    for (size_t i = 0; i < text.size() && i < length; ++i) appendUtf8(utf8, text[i]);
    if (length == std::u32string::npos) utf8.erase(utf8.find_last_not_of(' ') + 1);
    return utf8;
  }
  // The cursor's line up to the cursor, blanks and all.
  std::string beforeCursor() const {
    std::string utf8 = line(row, static_cast<size_t>(column));
    const size_t shown = row < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(row)].size() : 0;
    if (shown < static_cast<size_t>(column)) utf8.append(static_cast<size_t>(column) - shown, ' ');
    return utf8;
  }
  // Every line, without the blanks at their ends.
  std::vector<std::string> text() const {
    std::vector<std::string> out;
    for (int r = 0; r < static_cast<int>(lines.size()); ++r) out.push_back(line(r));
    return out;
  }

  int columns;
  std::vector<std::u32string> lines;
  int row = 0, column = 0;
  int bells = 0;
  std::string error;
};

}  // namespace spiel::term::testing
