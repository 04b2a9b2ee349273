// UTF-8, strictly: the form in which the edges (scripts, transcripts, the
// terminal, typed text, font tables) meet code page 437.
#pragma once

#include <cstddef>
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
std::optional<Utf8Char> decodeUtf8(std::string_view text);

// Appends the UTF-8 form of `ch`, which must be a scalar value.
void appendUtf8(std::string& out, char32_t ch);

}  // namespace spiel
