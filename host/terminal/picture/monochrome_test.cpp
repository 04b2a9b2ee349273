#include "host/terminal/picture/monochrome.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/cabinet.h"
#include "game/symbols.h"
#include "host/scripted/scripted_host.h"
#include "host/terminal/picture/block_complement.h"
#include "host/terminal/picture/cell_renderer.h"
#include "screen/screen.h"
#include "screen/utf8.h"

namespace spiel::term {
namespace {

// The reel windows' cells: rows 8 to 13, columns 26 to 57 (counted from 1),
// the window frame's edges included.
constexpr int kTop = 7, kBottom = 12, kLeft = 25, kRight = 56;

// A cell as a monochrome terminal shows it: the lit part drawn, in one
// character; '#' all lit, ' ' all dark.
char32_t shownMono(const TermCell& cell) {
  char32_t ch = cell.ch;
  if (cell.style == CellStyle::Reverse) {
    if (ch == U' ') return U'#';
    if (ch == U'\u2588') return U' ';
    ch = complementSymbol(ch).value_or(ch);
  }
  return ch == U'\u2588' ? U'#' : ch;
}

// The cabinet with `symbols` (left, middle, right) in its windows, converted
// with quadrants as xterm gets them, then made monochrome.
Frame monoRound(std::array<int16_t, 3> symbols) {
  ScriptedHost host{Script{}};
  Screen screen(host);
  drawCabinet(screen);
  for (const ReelWindow window : {ReelWindow::Left, ReelWindow::Middle, ReelWindow::Right}) {
    drawSymbol(screen, window, symbols[static_cast<size_t>(window)]);
  }
  PictureConverter converter(SymbolSet::Quadrants);
  PictureCells picture;
  converter.convert(screen.display(), picture);
  Frame frame = composeFrame(screen.display(), picture);
  toMonochrome(frame);
  return frame;
}

std::string windowRows(const Frame& frame, int left, int right) {
  std::string text;
  for (int row = kTop; row <= kBottom; ++row) {
    for (int column = left; column <= right; ++column) appendUtf8(text, shownMono(frame.at(row, column)));
    text += '\n';
  }
  return text;
}

// On a terminal without colours the cabinet is dark, the page and the reel
// windows lit, and each symbol dark in its lit window, the plain ones as
// outlines and the filled ones solid.
TEST(Monochrome, TheReelWindowsShowTheirSymbols) {
  const Frame plain = monoRound({Ring, Square, Triangle});
  EXPECT_EQ(windowRows(plain, kLeft, kRight),
            "▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▌\n"
            "▐##▀▀▀▀###▐##▛▀▀▀▀▜#▌####▛▀####▌\n"
            "▐#▌▟##▙ ##▐##▌####▐#▌###▀▗▙▝###▌\n"
            "▐#▙▞▀▀▘▟##▐##▌▀▀▀▀▐#▌##▘▝▀▀▘▝##▌\n"
            "▐#########▐#########▌##########▌\n"
            "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▘\n");
  const Frame filled = monoRound({Disc, SolidSquare, SolidTriangle});
  EXPECT_EQ(windowRows(filled, kLeft, kRight),
            "▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▌\n"
            "▐##▀▀▀▀###▐##▛▀▀▀▀▜#▌####▛▜####▌\n"
            "▐#▌    ▐##▐##▌    ▐#▌###▛▘▝▜###▌\n"
            "▐#▙▄▄▗▄▟##▐##▌▖▖▖▖▟#▌##▘▖▖▖▖▐##▌\n"
            "▐#########▐#########▌##########▌\n"
            "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▘\n");
}

// Each of the six symbols looks different from every other in either window.
TEST(Monochrome, TheSixSymbolsLookApart) {
  for (const ReelWindow window : {ReelWindow::Left, ReelWindow::Right}) {
    std::set<std::string> looks;
    for (int16_t symbol = Ring; symbol <= SolidTriangle; ++symbol) {
      std::array<int16_t, 3> symbols{Ring, Ring, Ring};
      symbols[static_cast<size_t>(window)] = symbol;
      const Frame frame = monoRound(symbols);
      const int left = window == ReelWindow::Left ? kLeft : kLeft + 22;
      looks.insert(windowRows(frame, left, left + 9));
    }
    EXPECT_EQ(looks.size(), 6u) << "window " << static_cast<int>(window);
  }
}

}  // namespace
}  // namespace spiel::term
