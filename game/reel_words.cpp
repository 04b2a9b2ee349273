/*
 * Builds German sentences in code page 437 from reel numbers and loss rows. A spoken reel report
 * runs from describeReels through reelWords, which asks symbolName for one name per window, to the
 * Screen. Numbers outside the name tables yield a filler word instead of an out-of-range read.
 */
#include "game/reel_words.h"

#include <array>

#include "screen/cp437_literal.h"
#include "screen/screen.h"

namespace spiel {
namespace {

// Indexed by ReelSymbol - 1.
constexpr std::array<std::string_view, 6> kSymbolNames{
    u8"Kreis"_cp437,           u8"Quadrat"_cp437,           u8"Dreieck"_cp437,
    u8"gefüllter Kreis"_cp437, u8"gefülltes Quadrat"_cp437, u8"gefülltes Dreieck"_cp437};
constexpr std::array<std::string_view, 3> kOrdinals{u8"erste"_cp437, u8"zweite"_cp437, u8"dritte"_cp437};
// Named, as a string is not made right from such a literal (cp437_literal.h).
constexpr std::string_view kReelsLead = u8"Die Fenster zeigen: "_cp437;
constexpr std::string_view kLossLead = u8"Das ist die "_cp437;
constexpr std::string_view kLossEnd = u8" der drei Verlustkombinationen."_cp437;

}  // namespace

std::string_view symbolName(int16_t symbol) {
  if (symbol < Ring || symbol > SolidTriangle) return u8"leer"_cp437;  // a window no spin has filled yet
  // Symbols count from 1: SolidTriangle, 6, reads index 5, the last. The check above keeps the
  // difference from going negative, which the cast would turn into a huge index.
  return kSymbolNames[static_cast<size_t>(symbol - Ring)];
}

std::string reelWords(const std::array<int16_t, 3>& reels) {
  std::string words(kReelsLead);
  for (size_t window = 0; window < reels.size(); ++window) {
    if (window > 0) words += ", ";
    words += symbolName(reels[window]);
  }
  words += '.';
  return words;
}

std::string lossWords(size_t row) {
  std::string words(kLossLead);
  // Rows count from 0, so 2 gives "dritte" and 3 or more gives "?".
  words += row < kOrdinals.size() ? kOrdinals[row] : std::string_view{"?"};
  words += kLossEnd;
  return words;
}

void describeReels(const GameState& game, Screen& screen) { screen.describe(reelWords(game.reels)); }

}  // namespace spiel
