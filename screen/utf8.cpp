/*
 * Encodes one code point by size: ASCII goes straight into the string, longer forms are built in a
 * local buffer first.
 */
#include "screen/utf8.h"

#include <cassert>

namespace spiel {

void appendUtf8(std::string& out, char32_t ch) {
  assert(isScalarValue(ch) && "only scalar values have a UTF-8 form");
  // One append: the terminal's writer sends a character at a time.
  char bytes[4];
  if (ch < 0x80) {
    out += static_cast<char>(ch);
    return;
  }
  if (ch < 0x800) {
    // U+00FC becomes 0xC3 0xBC: 3 from the upper bits, 0x3C from the low six.
    bytes[0] = static_cast<char>(0xC0 | (ch >> 6));
    bytes[1] = static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    bytes[0] = static_cast<char>(0xE0 | (ch >> 12));
    bytes[1] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    bytes[2] = static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    bytes[0] = static_cast<char>(0xF0 | (ch >> 18));
    bytes[1] = static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    bytes[2] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    bytes[3] = static_cast<char>(0x80 | (ch & 0x3F));
  }
  // utf8Length must switch at the same limits as the branches above; bytes beyond the form are
  // uninitialised.
  out.append(bytes, utf8Length(ch));
}

}  // namespace spiel
