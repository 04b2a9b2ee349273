/*
 * Compares whole sentences and names exactly, so a change to wording, spacing or punctuation fails
 * here. The functions are called directly with numbers, without a Screen or a spin.
 */
#include "game/reel_words.h"

#include <gtest/gtest.h>

#include "screen/cp437_literal.h"

namespace spiel {
namespace {

TEST(ReelWords, EverySymbolByTheRulesName) {
  // Plain literals do for the ASCII names, whose bytes are the same in code page 437; names with
  // "ü" need the _cp437 form to match.
  struct Case {
    int16_t symbol;
    std::string_view name;
  } cases[] = {
      {Ring, "Kreis"},
      {Square, "Quadrat"},
      {Triangle, "Dreieck"},
      {Disc, u8"gefüllter Kreis"_cp437},
      {SolidSquare, u8"gefülltes Quadrat"_cp437},
      {SolidTriangle, u8"gefülltes Dreieck"_cp437},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(symbolName(c.symbol), c.name) << "symbol " << c.symbol;
    // Each window is named in its place, left to right.
    EXPECT_EQ(reelWords({c.symbol, Ring, Ring}), "Die Fenster zeigen: " + std::string(c.name) + ", Kreis, Kreis.");
    // Together with the line above, this moves the symbol between the outer windows; the middle
    // one gets a symbol other than Ring only in the next test.
    EXPECT_EQ(reelWords({Ring, Ring, c.symbol}), "Die Fenster zeigen: Kreis, Kreis, " + std::string(c.name) + ".");
  }
}

TEST(ReelWords, EachLosingCombinationByItsPlaceInTheRules) {
  EXPECT_EQ(reelWords({Square, SolidTriangle, Ring}), u8"Die Fenster zeigen: Quadrat, gefülltes Dreieck, Kreis."_cp437);
  EXPECT_EQ(lossWords(0), "Das ist die erste der drei Verlustkombinationen.");
  EXPECT_EQ(lossWords(1), "Das ist die zweite der drei Verlustkombinationen.");
  EXPECT_EQ(lossWords(2), "Das ist die dritte der drei Verlustkombinationen.");
}

TEST(ReelWords, AWindowNoSpinHasFilledIsEmpty) {
  // Zeros are what a new GameState holds in its reels.
  EXPECT_EQ(reelWords({0, 0, 0}), "Die Fenster zeigen: leer, leer, leer.");
}

}  // namespace
}  // namespace spiel
