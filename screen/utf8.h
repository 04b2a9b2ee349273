// UTF-8, strictly: the form in which the edges (scripts, transcripts, the
// terminal, typed text, font tables) meet code page 437.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace spiel {

struct Utf8Char {
  char32_t ch = 0;
  size_t length = 0;  // bytes, 1 to 4
};

// A Unicode scalar value: at most U+10FFFF and no surrogate.
constexpr bool isScalarValue(char32_t ch) { return ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF); }

// The character that `text` starts with; nothing for an empty text or a malformed
// sequence: a stray continuation byte, a lead byte no sequence starts with, a
// sequence cut short, an overlong form, a surrogate or a value above U+10FFFF.
// A constant expression, for the texts of the source (cp437_literal.h).
constexpr std::optional<Utf8Char> decodeUtf8(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<uint8_t>(text[0]);
  if (lead < 0x80) return Utf8Char{lead, 1};
  // The sequence's length and the bits its lead byte carries; 0xC0, 0xC1 and
  // 0xF5.. start only overlong or too large forms, caught below with the others.
  size_t length = 0;
  char32_t ch = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    ch = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    ch = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    ch = lead & 0x07u;
  } else {
    return std::nullopt;
  }
  if (text.size() < length) return std::nullopt;
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<uint8_t>(text[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    ch = (ch << 6) | (next & 0x3Fu);
  }
  // The smallest value that needs each length; below it the form is overlong.
  constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
  if (ch < kSmallest[length] || !isScalarValue(ch)) return std::nullopt;
  return Utf8Char{ch, length};
}

// Appends the UTF-8 form of `ch`, which must be a scalar value.
void appendUtf8(std::string& out, char32_t ch);
// The bytes of that form.
constexpr size_t utf8Length(char32_t ch) { return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4; }

}  // namespace spiel
