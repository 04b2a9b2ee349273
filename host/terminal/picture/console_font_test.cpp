#include "host/terminal/picture/console_font.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <set>
#include <string>

#include "game/cabinet.h"
#include "game/symbols.h"
#include "host/scripted/scripted_host.h"
#include "host/terminal/picture/cell_renderer.h"
#include "screen/screen.h"

namespace spiel::term {
namespace {

// A terminal that is no console has no font map to read.
TEST(ConsoleFont, NoMapWhereThereIsNoConsole) {
  const int pseudo = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(pseudo, 0);
  EXPECT_FALSE(consoleFontCharacters(pseudo).has_value()) << "a pseudo-terminal";
  close(pseudo);
  const int null = open("/dev/null", O_RDWR);
  EXPECT_FALSE(consoleFontCharacters(null).has_value()) << "/dev/null";
  close(null);
}

// The reel windows' cells (rows 8 to 13, columns 26 to 57 counted from 1),
// each as the one colour it shows: '#' black, '.' cyan, '+' dark grey.
std::string windowColours(std::array<int16_t, 3> symbols, SymbolSet set, std::set<char32_t>& used) {
  ScriptedHost host{Script{}};
  Screen screen(host);
  drawCabinet(screen);
  for (const ReelWindow window : {ReelWindow::Left, ReelWindow::Middle, ReelWindow::Right}) {
    drawSymbol(screen, window, symbols[static_cast<size_t>(window)]);
  }
  PictureConverter converter(set);
  PictureCells picture;
  converter.convert(screen.display(), picture);
  std::string text;
  for (int row = 0; row < kFrameRows; ++row) {
    for (int column = 0; column < kFrameColumns; ++column) {
      const TermCell& cell = picture.cells.at(row, column);
      used.insert(cell.ch);
      if (row < 7 || row > 12 || column < 25 || column > 56) continue;
      const uint32_t shown = cell.ch == U'\u2588' ? cell.fg : cell.bg;
      text += shown == egaRgb(0) ? '#' : shown == egaRgb(3) ? '.' : shown == egaRgb(8) ? '+' : '?';
    }
    if (row >= 7 && row <= 12) text += '\n';
  }
  return text;
}

// With the full block alone every cell is one colour: the darker of its two
// where that covers half the cell or more, else the tone between them. So a
// filled symbol stands black in its grey edge and a plain one grey around
// its hole, and the windows keep their frames.
TEST(ConsoleFont, OneColourACellTellsTheSymbolsApart) {
  std::set<char32_t> used;
  EXPECT_EQ(windowColours({Ring, Square, Triangle}, SymbolSet::FullBlock, used),
            "+++++++++++++++++++++++++++++++#\n"
            "+..++++...+..++++++.+....++....#\n"
            "+.++..++..+..+....+.+...++++...#\n"
            "+.++++++..+..++++++.+..++++++..#\n"
            "+.........+.........+..........#\n"
            "################################\n");
  EXPECT_EQ(windowColours({Disc, SolidSquare, SolidTriangle}, SymbolSet::FullBlock, used),
            "+++++++++++++++++++++++++++++++#\n"
            "+..++++...+..++++++.+....++....#\n"
            "+.+#####..+..#####+.+...+##+...#\n"
            "+.+####+..+..+####+.+..+####+..#\n"
            "+.........+.........+..........#\n"
            "################################\n");
  for (const char32_t ch : used) {
    EXPECT_TRUE(ch == U' ' || ch == U'\u2588') << "U+" << std::hex << uint32_t{ch} << " with the full block alone";
  }
  used.clear();
  windowColours({Ring, Square, Triangle}, SymbolSet::Blanks, used);
  EXPECT_EQ(used, (std::set<char32_t>{U' '})) << "blanks alone";
  used.clear();
  windowColours({Ring, Square, Triangle}, SymbolSet::HalfBlocks, used);
  for (const char32_t ch : used) {
    EXPECT_TRUE(ch == U' ' || ch == U'\u2588' || ch == U'\u2580' || ch == U'\u2584' || ch == U'\u258C' ||
                ch == U'\u2590')
        << "U+" << std::hex << uint32_t{ch} << " is not one of the half blocks";
  }
}

}  // namespace
}  // namespace spiel::term
