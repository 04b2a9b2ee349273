#include "game/cabinet.h"

#include <array>

#include "game/scoring.h"
#include "game/symbols.h"

namespace spiel {
namespace {

constexpr int16_t kCabinetMode = 9;
constexpr int16_t kBlack = 0;
constexpr int16_t kCyan = 3;

struct Box {
  float x1, y1, x2, y2;
};

// Cabinet, left strip, right strip, lower panel, reel window. The cabinet's
// lower edge at y 350 lies just below the page, so its sides run to the last row.
constexpr std::array<Box, 5> kOutlines{{
    {150, 50, 500, 350},
    {160, 60, 180, 300},
    {490, 60, 470, 300},
    {200, 190, 450, 300},
    {200, 100, 450, 170},
}};

// The dividers between the reel windows.
constexpr std::array<float, 2> kDividerX{283.3f, 366.6f};
constexpr float kDividerTop = 100;
constexpr float kDividerBottom = 170;

struct Point {
  float x, y;
};

// Fill seeds of the panels, indexed by LightPanel like lightColours.
constexpr std::array<Point, 3> kPanelSeeds{{{170, 200}, {480, 200}, {300, 200}}};

void fillPanels(const GameState& game, Screen& screen) {
  for (size_t panel = 0; panel < kPanelSeeds.size(); ++panel) {
    screen.floodFill(kPanelSeeds[panel].x, kPanelSeeds[panel].y, game.lightColours[panel], kBlack);
  }
}

void openingFlash(GameState& game, Screen& screen, RandomSource& random) {
  drawOpeningLightColours(game, random);
  fillPanels(game, screen);
}

}  // namespace

void drawCabinet(Screen& screen) {
  screen.clearScreen();
  screen.setGraphicsMode(kCabinetMode);
  screen.floodFill(1, 1, kCyan, kCyan);
  for (const Box& box : kOutlines) screen.drawBox(box.x1, box.y1, box.x2, box.y2, kBlack);
  for (const float x : kDividerX) screen.drawLine(x, kDividerTop, x, kDividerBottom, kBlack);
  // The body is held by the page's bottom edge, since the outline has none there.
  screen.floodFill(151, 51, kBlack, kBlack);
}

void flashLights(GameState& game, Screen& screen, RandomSource& random) {
  drawLightColours(game, random);
  fillPanels(game, screen);
}

void animateSpin(GameState& game, Screen& screen, RandomSource& random) {
  drawReels(game, random);
  openingFlash(game, screen, random);
  // A window's symbol appears at the step of its own number, so a higher
  // symbol shows later in the spin.
  for (const ReelWindow window : {ReelWindow::Left, ReelWindow::Middle, ReelWindow::Right}) {
    for (int16_t symbol = Ring; symbol <= SolidTriangle; ++symbol) {
      if (game.reels[static_cast<size_t>(window)] == symbol) drawSymbol(screen, window, symbol);
      flashLights(game, screen, random);
    }
  }
  scoreLowPairs(game);
  flashLights(game, screen, random);
  scoreHighPairs(game);
  flashLights(game, screen, random);
}

}  // namespace spiel
