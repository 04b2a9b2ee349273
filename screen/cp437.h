// Code page 437 and Unicode, both ways.
#pragma once

#include <cstdint>
#include <optional>

namespace spiel {

// The Unicode character shown for a byte; 0x00 gives U+0000 (shown blank).
char32_t cp437ToUnicode(uint8_t byte);
// The byte of a Unicode character, if code page 437 has it.
std::optional<uint8_t> unicodeToCp437(char32_t ch);
// The ordinary key a typed character gives: its byte, unless code page 437
// lacks it or it is one of the control bytes (below 0x20, and 0x7F). The PC
// draws those as ☺, ♥, ⌂ and the like, but as keys they are control keys
// (♥ would be Ctrl+C, ♪ Enter), so a typed one is refused.
std::optional<uint8_t> typedCp437(char32_t ch);

}  // namespace spiel
