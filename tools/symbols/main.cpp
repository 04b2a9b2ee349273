// spielautomat-symbols DIR: the six reel symbols as the game draws them, each
// in the left reel window of the cabinet, written as DIR/symbol-N.png (N the
// symbol, 1 to 6) for the rules on the web page and in the README.
#include <cstdio>
#include <string>

#include "game/cabinet.h"
#include "game/symbols.h"
#include "host/scripted/capture.h"
#include "host/scripted/scripted_host.h"
#include "screen/screen.h"

namespace {

using spiel::Display;

// The inside of the left reel window, within its outline and the first divider.
constexpr int kLeft = 201, kTop = 101, kWidth = 82, kHeight = 69;
// The page's pixels are this many times as tall as wide on a 4:3 screen
// (640 x 350 shown as 4:3); the pictures are stretched to look as they do there.
constexpr double kPixelAspect = (640.0 * 3) / (350.0 * 4);
constexpr int kSymbols = 6;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: spielautomat-symbols DIR\n", stderr);
    return 2;
  }
  for (int16_t symbol = 1; symbol <= kSymbols; ++symbol) {
    spiel::ScriptedHost host{spiel::Script{}};  // no keys: the drawing only has to land on the page
    spiel::Screen screen(host);
    spiel::drawCabinet(screen);
    spiel::drawSymbol(screen, spiel::ReelWindow::Left, symbol);
    const Display& page = screen.display();
    spiel::IndexedPicture picture{kWidth, static_cast<int>(kHeight * kPixelAspect + 0.5), {},
                                  spiel::shownColours(page)};
    for (int v = 0; v < picture.height; ++v) {
      const int y = kTop + static_cast<int>(v / kPixelAspect);
      for (int u = 0; u < kWidth; ++u) picture.pixels.push_back(page.pixel(kLeft + u, y));
    }
    const std::string path = std::string(argv[1]) + "/symbol-" + std::to_string(symbol) + ".png";
    if (!spiel::writeIndexedPng(picture, path)) {
      std::fprintf(stderr, "%s: cannot write the picture\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
