/*
 * Checks the complement both ways: named symbols against a table of expected partners, then the
 * whole sextant range by going there and back, and last the characters that must give an empty
 * result.
 */
#include "host/terminal/picture/block_complement.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace spiel::term {
namespace {

TEST(BlockComplement, EachSymbolHasTheOtherCellsSet) {
  struct Row {
    const char* name;
    char32_t ch;
    char32_t expected;
  };
  // U+1FB10 is offset 16, so pattern 17 (bits 0 and 4); 63 - 17 = 46 lies past both half-block
  // gaps, which gives offset 46 - 3 = 43, U+1FB2B.
  const Row rows[] = {
      {"blank", U' ', U'\u2588'},
      {"full block", U'\u2588', U' '},
      {"upper half", U'\u2580', U'\u2584'},
      {"left half", U'\u258C', U'\u2590'},
      {"top left quadrant", U'\u2598', U'\u259F'},
      {"diagonal quadrants", U'\u259A', U'\u259E'},
      {"three quadrants", U'\u259B', U'\u2597'},
      {"top left sextant", U'\U0001FB00', U'\U0001FB3B'},
      {"top row (sextant-12)", U'\U0001FB02', U'\U0001FB39'},
      {"top and bottom left (sextant-15)", U'\U0001FB10', U'\U0001FB2B'},
      {"middle and bottom left (sextant-35)", U'\U0001FB13', U'\U0001FB28'},
      {"left column and top right (sextant-1235)", U'\U0001FB15', U'\U0001FB26'},
      {"right column but its top (sextant-46)", U'\U0001FB26', U'\U0001FB15'},
      {"bottom right (sextant-6)", U'\U0001FB1E', U'\U0001FB1D'},
  };
  for (const Row& r : rows) {
    const auto got = complementSymbol(r.ch);
    ASSERT_TRUE(got.has_value()) << r.name;
    EXPECT_EQ(uint32_t{*got}, uint32_t{r.expected}) << r.name;
    EXPECT_EQ(complementSymbol(*got), r.ch) << r.name << ": back again";
  }
  // Coming back to the start needs the gaps at patterns 21 and 42 treated alike in both
  // directions.
  for (char32_t ch = 0x1FB00; ch <= 0x1FB3B; ++ch) {
    const auto got = complementSymbol(ch);
    ASSERT_TRUE(got.has_value()) << std::hex << uint32_t{ch};
    EXPECT_EQ(complementSymbol(*got), ch) << std::hex << uint32_t{ch};
  }
  EXPECT_FALSE(complementSymbol(U'A').has_value()) << "text stays text";
  EXPECT_FALSE(complementSymbol(U'\u2591').has_value()) << "a shade has no complement";
  EXPECT_FALSE(complementSymbol(U'\u2581').has_value()) << "nor an eighth block among the quadrants";
  // U+25A0 is index 32 from U+2580, the first past the 32 entries, so the range check must stop it
  // before the lookup.
  EXPECT_FALSE(complementSymbol(U'\u25A0').has_value()) << "nor the square after the block elements";
}

}  // namespace
}  // namespace spiel::term
