// Whether a run of page bytes is all one value: the test before a write that
// would leave the page as it is.
#pragma once

#include <cstddef>
#include <cstdint>

namespace spiel {

// Eight bytes of `b`, to compare or mask a word of page bytes at a time.
constexpr uint64_t repeatedByte(uint8_t b) { return uint64_t{0x0101010101010101} * b; }

// Whether all `count` bytes from `p` on are `b`. Without an early exit inside
// a block, the compiler turns the comparison into vector instructions.
inline bool allBytesAre(const uint8_t* p, size_t count, uint8_t b) {
  constexpr size_t kBlock = 256;
  size_t i = 0;
  for (; i + kBlock <= count; i += kBlock) {
    uint8_t differs = 0;
    for (size_t j = 0; j < kBlock; ++j) differs |= static_cast<uint8_t>(p[i + j] ^ b);
    if (differs != 0) return false;
  }
  uint8_t differs = 0;
  for (; i < count; ++i) differs |= static_cast<uint8_t>(p[i] ^ b);
  return differs == 0;
}

}  // namespace spiel
