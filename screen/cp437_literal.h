// Texts written once, in UTF-8, in the source: u8"Überlauf"_cp437 is the
// std::string_view of their code page 437 bytes, made when the text is
// compiled. A character code page 437 lacks (or a malformed sequence) makes
// the build fail, naming characterMissingFromCodePage437 (or malformedUtf8).
// A std::string is made from a named view of such a text, not right from the
// literal: clang 14 crashes where it tries, and fails, to evaluate the
// string's construction at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "screen/cp437.h"
#include "screen/utf8.h"

namespace spiel {

namespace cp437_literal {

// The UTF-8 text of a literal, as a template argument.
template <size_t N>
struct Utf8Text {
  char units[N]{};
  consteval Utf8Text(const char8_t (&text)[N]) {
    for (size_t i = 0; i < N; ++i) units[i] = static_cast<char>(text[i]);
  }
  // Without the terminating NUL.
  constexpr std::string_view view() const { return {units, N - 1}; }
};

template <size_t N>
struct Cp437Bytes {
  std::array<char, N> bytes{};
  size_t size = 0;
};

// Never defined: reaching a call to one while a text is converted makes the
// conversion no constant expression, and the compiler names the function.
void characterMissingFromCodePage437();
void malformedUtf8();

// At most one byte for each UTF-8 unit of the text.
template <Utf8Text text>
consteval Cp437Bytes<sizeof(text.units)> toCp437() {
  Cp437Bytes<sizeof(text.units)> out;
  for (std::string_view rest = text.view(); !rest.empty();) {
    const std::optional<Utf8Char> decoded = decodeUtf8(rest);
    if (!decoded) malformedUtf8();
    const std::optional<uint8_t> byte = unicodeToCp437(decoded->ch);
    if (!byte) characterMissingFromCodePage437();
    out.bytes[out.size++] = static_cast<char>(*byte);
    rest.remove_prefix(decoded->length);
  }
  return out;
}

// One array of bytes for each text, for the program's whole run.
template <Utf8Text text>
inline constexpr Cp437Bytes<sizeof(text.units)> kBytes = toCp437<text>();

}  // namespace cp437_literal

template <cp437_literal::Utf8Text text>
consteval std::string_view operator""_cp437() {
  return {cp437_literal::kBytes<text>.bytes.data(), cp437_literal::kBytes<text>.size};
}

}  // namespace spiel
