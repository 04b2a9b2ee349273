// spielautomat-icon SIZE FILE: the menu icon, a SIZE x SIZE picture of the
// cabinet with its three symbols and lit panels, drawn by the game's own code
// on a screen nobody sees and written as an indexed PNG with the page's palette.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/cabinet.h"
#include "game/random_source.h"
#include "game/symbols.h"
#include "host/scripted/capture.h"
#include "host/scripted/scripted_host.h"
#include "screen/screen.h"

namespace {

using spiel::Display;

// The part of the page the icon shows: the cabinet with some cyan ground
// above and beside it, its black base on the lower edge. The page's pixels are
// 1.37 times as tall as wide on a 4:3 screen, so 453 x 330 pixels look square.
constexpr int kLeft = 99, kTop = 20, kWidth = 453, kHeight = 330;
constexpr uint8_t kBlack = 0;
// A state of the random source whose flash lights the strips yellow and the
// lower panel light red.
constexpr uint32_t kLightState = 0x10ED2D;

// Each icon pixel stands for a block of page pixels. It is black when any
// pixel of the block is, so the one-pixel outlines of the panels, the reel
// window and the symbols stay visible at small sizes; else it takes the
// block's centre pixel.
uint8_t iconPixel(const Display& page, int u, int v, int size) {
  const int x0 = kLeft + u * kWidth / size, x1 = kLeft + (u + 1) * kWidth / size;
  const int y0 = kTop + v * kHeight / size, y1 = kTop + (v + 1) * kHeight / size;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (page.pixel(x, y) == kBlack) return kBlack;
    }
  }
  return page.pixel((x0 + x1) / 2, (y0 + y1) / 2);
}

}  // namespace

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < 16 || size > spiel::kMaxPageHeight) {
    std::fprintf(stderr, "usage: spielautomat-icon SIZE FILE (SIZE from 16 to %d)\n", spiel::kMaxPageHeight);
    return 2;
  }
  spiel::ScriptedHost host{spiel::Script{}};  // no keys: the drawing only has to land on the page
  spiel::Screen screen(host);
  spiel::drawCabinet(screen);
  spiel::GameState game;
  spiel::RandomSource random;
  random.setState(kLightState);
  spiel::flashLights(game, screen, random);
  spiel::drawSymbol(screen, spiel::ReelWindow::Left, spiel::Disc);
  spiel::drawSymbol(screen, spiel::ReelWindow::Middle, spiel::SolidSquare);
  spiel::drawSymbol(screen, spiel::ReelWindow::Right, spiel::SolidTriangle);

  const Display& page = screen.display();
  spiel::IndexedPicture icon{size, size, {}, spiel::shownColours(page)};
  for (int v = 0; v < size; ++v) {
    for (int u = 0; u < size; ++u) icon.pixels.push_back(iconPixel(page, u, v, size));
  }
  if (!spiel::writeIndexedPng(icon, argv[2])) {
    std::fprintf(stderr, "%s: cannot write the icon\n", argv[2]);
    return 1;
  }
  return 0;
}
