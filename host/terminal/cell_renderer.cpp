// Composing the frame is cheap, so it runs at every present; only the
// picture conversion behind it is rationed.
#include "host/terminal/cell_renderer.h"

#include <algorithm>

#include "screen/cp437.h"

namespace spiel::term {
namespace {

constexpr uint8_t kStartupText = 7, kStartupBackground = 0;  // light grey on black

char32_t shownCharacter(uint8_t byte) {
  const char32_t ch = cp437ToUnicode(byte);
  return ch == 0 ? U' ' : ch;
}

}  // namespace

int gridOffset(const Display& display) {
  return (kFrameColumns - std::clamp(display.columns, 1, kFrameColumns)) / 2;
}

Frame composeFrame(const Display& display, const PictureCells& picture) {
  Frame frame;
  const bool textMode = display.mode == DisplayMode::Text;
  const uint32_t textFg = textMode ? egaRgb(kStartupText) : displayedRgb(display, display.textColour);
  const uint32_t textBg = textMode ? egaRgb(kStartupBackground) : displayedRgb(display, 0);
  const int columns = std::clamp(display.columns, 1, kFrameColumns);
  const int offset = gridOffset(display);
  const bool havePicture = !textMode && picture.columns == columns;

  for (TermCell& cell : frame.cells) cell = TermCell{U' ', textBg, textBg, CellStyle::Plain};
  for (int row = 0; row < kFrameRows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const CellChar& printed = display.cell(row + 1, column + 1);
      TermCell& cell = frame.at(row, offset + column);
      if (textMode || printed.shows) {
        cell = TermCell{printed.shows ? shownCharacter(printed.ch) : U' ', textFg, textBg,
                        CellStyle::Plain};
      } else if (havePicture) {
        cell = picture.cells.at(row, column);
      }
    }
  }

  if (display.typing) {
    const int row = std::clamp(display.cursor.row, 1, kRows) - 1;
    const int column = std::clamp(display.cursor.column, 1, columns) - 1;
    TermCell& cell = frame.at(row, offset + column);
    // The next echoed character goes there as text: mark it in the text's colours.
    if (!textMode && !display.cell(row + 1, column + 1).shows) cell = TermCell{U' ', textFg, textBg};
    cell.style = display.insertMode ? CellStyle::Underline : CellStyle::Reverse;
  }
  return frame;
}

}  // namespace spiel::term
