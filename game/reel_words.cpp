#include "game/reel_words.h"

#include <array>

#include "screen/screen.h"

namespace spiel {
namespace {

// Indexed by ReelSymbol - 1.
constexpr std::array<std::string_view, 6> kSymbolNames{
    "Kreis", "Quadrat", "Dreieck", "gef\x81llter Kreis", "gef\x81lltes Quadrat", "gef\x81lltes Dreieck"};
constexpr std::array<std::string_view, 3> kOrdinals{"erste", "zweite", "dritte"};

}  // namespace

std::string_view symbolName(int16_t symbol) {
  if (symbol < Ring || symbol > SolidTriangle) return "leer";  // a window no spin has filled yet
  return kSymbolNames[static_cast<size_t>(symbol - Ring)];
}

std::string reelWords(const std::array<int16_t, 3>& reels) {
  std::string words = "Die Fenster zeigen: ";
  for (size_t window = 0; window < reels.size(); ++window) {
    if (window > 0) words += ", ";
    words += symbolName(reels[window]);
  }
  words += '.';
  return words;
}

std::string lossWords(size_t row) {
  std::string words = "Das ist die ";
  words += row < kOrdinals.size() ? kOrdinals[row] : std::string_view{"?"};
  words += " der drei Verlustkombinationen.";
  return words;
}

void describeReels(const GameState& game, Screen& screen) { screen.describe(reelWords(game.reels)); }

}  // namespace spiel
