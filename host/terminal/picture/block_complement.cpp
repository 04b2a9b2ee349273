#include "host/terminal/picture/block_complement.h"

#include <array>
#include <cstdint>

namespace spiel::term {
namespace {

constexpr char32_t kFirstSextant = 0x1FB00, kLastSextant = 0x1FB3B;
// The sextants are the patterns 1..62 of a 2 x 3 grid (bit 0 top left, bit 1
// top right, ... bit 5 bottom right) in order, but for the two half blocks
// (21: the left column, 42: the right one), which the block elements have.
constexpr int kLeftColumn = 21, kRightColumn = 42, kAllSix = 63;

char32_t sextantOf(int pattern) {
  return kFirstSextant + static_cast<char32_t>(pattern - 1 - (pattern > kLeftColumn) - (pattern > kRightColumn));
}

int patternOfSextant(char32_t ch) {
  int pattern = static_cast<int>(ch - kFirstSextant) + 1;
  if (pattern >= kLeftColumn) ++pattern;
  if (pattern >= kRightColumn) ++pattern;
  return pattern;
}

// The block elements as 2 x 2 grids (bit 0 top left, 1 top right, 2 bottom left, 3 bottom right).
struct Quadrant {
  char32_t ch;
  uint8_t cells;
};
constexpr std::array<Quadrant, 16> kQuadrants{{
    {U' ', 0},        {U'\u2598', 1},   {U'\u259D', 2},   {U'\u2580', 3},  {U'\u2596', 4},  {U'\u258C', 5},
    {U'\u259E', 6},   {U'\u259B', 7},   {U'\u2597', 8},   {U'\u259A', 9},  {U'\u2590', 10}, {U'\u259C', 11},
    {U'\u2584', 12},  {U'\u2599', 13},  {U'\u259F', 14},  {U'\u2588', 15},
}};

constexpr char32_t kFirstBlock = U'\u2580', kFullBlock = U'\u2588';
// The complement of each block element from U+2580 on that is a quadrant pattern; 0 for the others
// (the eighths, the shades). The blank's complement is the full block, not in this range.
constexpr std::array<char32_t, 32> kComplementOfBlock = [] {
  std::array<char32_t, 32> table{};
  for (const Quadrant& q : kQuadrants) {
    if (q.ch >= kFirstBlock) table[q.ch - kFirstBlock] = kQuadrants[15 - q.cells].ch;
  }
  return table;
}();

}  // namespace

std::optional<char32_t> complementSymbol(char32_t ch) {
  if (ch >= kFirstSextant && ch <= kLastSextant) {
    // The two half blocks are each other's complement, so a sextant's is a sextant.
    return sextantOf(kAllSix - patternOfSextant(ch));
  }
  // The writer asks for every cell it compares, so the block elements are looked up, not searched.
  if (ch == U' ') return kFullBlock;
  if (ch < kFirstBlock || ch >= kFirstBlock + kComplementOfBlock.size()) return std::nullopt;
  const char32_t complement = kComplementOfBlock[ch - kFirstBlock];
  if (complement == 0) return std::nullopt;
  return complement;
}

}  // namespace spiel::term
