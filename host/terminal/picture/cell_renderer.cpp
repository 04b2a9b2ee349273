// Composing the frame is cheap, so it runs at every present; only the
// picture conversion behind it is rate-limited.
#include "host/terminal/picture/cell_renderer.h"

#include <algorithm>
#include <array>
#include <optional>

#include "host/terminal/output/frame_writer.h"
#include "screen/cp437.h"

namespace spiel::term {
namespace {

constexpr uint8_t kStartupText = 7, kStartupBackground = 0;  // light grey on black

char32_t shownCharacter(const CellChar& cell) { return cp437ToUnicode(cell.shown()); }

// A picture converted before the palette changed shows the new colours at
// once: every colour goes back to its colour number and out in the new shade.
class PaletteChange {
 public:
  PaletteChange(const std::array<uint8_t, 16>& before, const std::array<uint8_t, 16>& now) {
    for (size_t n = 0; n < 16; ++n) {
      from_[n] = egaRgb(before[n]);
      to_[n] = egaRgb(now[n]);
    }
  }
  uint32_t operator()(uint32_t rgb) const {
    for (size_t n = 0; n < 16; ++n) {  // the lowest colour number wins where shades repeat
      if (from_[n] == rgb) return to_[n];
    }
    return rgb;
  }

 private:
  std::array<uint32_t, 16> from_{}, to_{};
};

// The text grid's columns that the frame holds (40 or 80).
int gridColumns(const Display& display) { return std::clamp(display.columns(), 1, kFrameColumns); }

}  // namespace

FrameView viewFor(const Display& display, int terminalRows) {
  if (terminalRows >= kFrameRows) return FrameView{};
  bool lastRowUsed = display.cursor().row >= kFrameRows;
  for (int column = 1; column <= gridColumns(display) && !lastRowUsed; ++column) {
    lastRowUsed = display.cell(kFrameRows, column).shows;
  }
  return FrameView{lastRowUsed ? kFrameRows - kFewestRows : 0, kFewestRows};
}

int gridOffset(const Display& display) {
  return (kFrameColumns - gridColumns(display)) / 2;
}

Frame composeFrame(const Display& display, const PictureCells& picture) {
  Frame frame;
  const bool textMode = display.mode() == DisplayMode::Text;
  const uint32_t textFg = textMode ? egaRgb(kStartupText) : displayedRgb(display, display.textColour());
  const uint32_t textBg = textMode ? egaRgb(kStartupBackground) : displayedRgb(display, 0);
  const int columns = gridColumns(display);
  const int offset = gridOffset(display);
  const bool havePicture = !textMode && picture.columns == columns;
  std::optional<PaletteChange> recolour;
  if (havePicture && picture.palette != display.palette()) recolour.emplace(picture.palette, display.palette());

  for (TermCell& cell : frame.cells) cell = TermCell{U' ', textBg, textBg, CellStyle::Plain};
  for (int row = 0; row < kFrameRows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const CellChar& printed = display.cell(row + 1, column + 1);
      TermCell& cell = frame.at(row, offset + column);
      if (textMode || printed.shows) {
        cell = TermCell{shownCharacter(printed), textFg, textBg, CellStyle::Plain};
      } else if (havePicture) {
        cell = picture.cells.at(row, column);
        if (recolour) {
          cell.fg = (*recolour)(cell.fg);
          cell.bg = (*recolour)(cell.bg);
        }
      }
    }
  }

  // Past the last column the next character wraps first: no cell is marked,
  // as the window and the page show no cursor there.
  if (display.typing() && display.cursor().column <= columns) {
    const int row = std::clamp(display.cursor().row, 1, kRows) - 1;
    const int column = std::max(display.cursor().column, 1) - 1;
    TermCell& cell = frame.at(row, offset + column);
    // The next echoed character goes there as text: mark it in the text's colours.
    if (!textMode && !display.cell(row + 1, column + 1).shows) cell = TermCell{U' ', textFg, textBg};
    cell.style = display.insertMode() ? CellStyle::Underline : CellStyle::Reverse;
  }
  return frame;
}

std::string screenText(const Display& display) {
  const int columns = gridColumns(display);
  std::string text;
  size_t end = 0;  // just after the last row that is not blank
  for (int row = 1; row <= kRows; ++row) {
    int width = columns;
    while (width > 0 && shownCharacter(display.cell(row, width)) == U' ') --width;
    for (int column = 1; column <= width; ++column) appendPrintable(text, shownCharacter(display.cell(row, column)));
    if (width > 0) end = text.size() + 1;
    text += '\n';
  }
  text.resize(end);
  return text;
}

}  // namespace spiel::term
