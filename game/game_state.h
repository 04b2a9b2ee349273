// The one record of all game variables of a run.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace spiel {

// Symbols of the reels; 4 to 6 are the shapes of 1 to 3 filled black.
enum ReelSymbol : int16_t {
  Ring = 1,
  Square = 2,
  Triangle = 3,
  Disc = 4,
  SolidSquare = 5,
  SolidTriangle = 6,
};

enum class ReelWindow : uint8_t { Left = 0, Middle = 1, Right = 2 };
enum class LightPanel : uint8_t { LeftStrip = 0, RightStrip = 1, LowerPanel = 2 };

struct GameState {
  int16_t target = 0;
  float money = 0;
  int16_t debt = 0;
  int16_t roundPoints = 0;
  std::string creditAnswer;
  std::array<int16_t, 3> reels{};         // indexed by ReelWindow
  std::array<int16_t, 3> lightColours{};  // indexed by LightPanel
  int16_t quizDraw = 0;
  int16_t quizAnswer = 0;
  int16_t quizBonus = 0;
  float pauseCounter = 0;
  int16_t loanAmount = 0;
  int16_t repayAmount = 0;
  std::string continueAnswer;
};

// 16-bit two's-complement arithmetic: wraps modulo 65,536, never overflows.
constexpr int16_t add16(int16_t a, int16_t b) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(a) + static_cast<uint16_t>(b)));
}
constexpr int16_t sub16(int16_t a, int16_t b) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(a) - static_cast<uint16_t>(b)));
}

}  // namespace spiel
