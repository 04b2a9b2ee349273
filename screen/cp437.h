// Code page 437 and Unicode, both ways.
#pragma once

#include <cstdint>
#include <optional>

namespace spiel {

// The Unicode character shown for a byte; 0x00 gives U+0000 (shown blank).
char32_t cp437ToUnicode(uint8_t byte);
// The byte of a Unicode character, if code page 437 has it.
std::optional<uint8_t> unicodeToCp437(char32_t ch);

}  // namespace spiel
