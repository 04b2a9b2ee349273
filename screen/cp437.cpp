// Code page 437: the byte of every character a player types.
#include "screen/cp437.h"

namespace spiel {

std::optional<uint8_t> typedCp437(char32_t ch) {
  const std::optional<uint8_t> byte = unicodeToCp437(ch);
  if (!byte || *byte < 0x20 || *byte == 0x7F) return std::nullopt;
  return byte;
}

}  // namespace spiel
