/*
 * Writes what a display shows as JSON records, one for a numbered wait and one for the end. Both
 * take the same path: the cells' code page 437 bytes are gathered row by row, turned into UTF-8,
 * then quoted and joined into an array.
 */
#include "host/scripted/capture.h"

#include "screen/cp437.h"
#include "screen/utf8.h"

namespace spiel {

std::vector<std::string> rowTexts(const Display& display) {
  std::vector<std::string> rows;
  for (int row = 1; row <= kRows; ++row) {
    std::string text;
    // Rows and columns count from 1, and trailing blanks are kept, so a row has one byte for each
    // column.
    for (int column = 1; column <= display.columns(); ++column) {
      text += static_cast<char>(display.cell(row, column).shown());
    }
    rows.push_back(std::move(text));
  }
  return rows;
}

std::string toUtf8(const std::string& cp437) {
  std::string out;
  for (char c : cp437) {
    const char32_t u = cp437ToUnicode(static_cast<uint8_t>(c));
    // A byte that maps to 0 becomes a space, which keeps later columns in place.
    appendUtf8(out, u == 0 ? U' ' : u);
  }
  return out;
}

namespace {

std::string jsonString(const std::string& utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    // Going byte by byte is enough: in UTF-8 the bytes of a longer character are 0x80 or above,
    // never a quote or backslash.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The result is finished JSON: text mode brings its own quotes, the graphics modes are bare
// numbers.
std::string modeName(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::Text: return "\"text\"";
    case DisplayMode::Mode9: return "9";
    case DisplayMode::Mode1: return "1";
  }
  return "\"text\"";
}

std::string rowsJson(const Display& display) {
  std::string out = "[";
  bool first = true;
  for (const std::string& row : rowTexts(display)) {
    if (!first) out += ',';
    first = false;
    out += jsonString(toUtf8(row));
  }
  return out + "]";
}

}  // namespace

std::string waitRecord(int n, const Display& display) {
  return "{\"n\":" + std::to_string(n) + ",\"mode\":" + modeName(display.mode()) + ",\"cursor\":[" +
         std::to_string(display.cursor().row) + "," + std::to_string(display.cursor().column) +
         "],\"rows\":" + rowsJson(display) + ",\"beeps\":" + std::to_string(display.beeps()) + "}";
}

std::string endRecord(const Display& display) {
  return "{\"end\":true,\"exit\":0,\"mode\":" + modeName(display.mode()) + ",\"rows\":" + rowsJson(display) +
         ",\"beeps\":" + std::to_string(display.beeps()) + "}";
}

}  // namespace spiel
