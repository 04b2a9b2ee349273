// Composing the frame is cheap, so it runs at every present; only the
// picture conversion behind it is rate-limited.
#include "host/terminal/picture/cell_renderer.h"

#include <algorithm>
#include <array>

#include "host/terminal/output/frame_writer.h"
#include "screen/cp437.h"

namespace spiel::term {
namespace {

constexpr uint8_t kStartupText = 7, kStartupBackground = 0;  // light grey on black

char32_t shownCharacter(const CellChar& cell) { return cp437ToUnicode(cell.shown()); }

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

FrameComposer::FrameComposer(const Display& display, const PictureCells& picture)
    : display_(display),
      picture_(picture),
      textMode_(display.mode() == DisplayMode::Text),
      havePicture_(!textMode_ && picture.columns == gridColumns(display)),
      offset_(gridOffset(display)),
      columns_(gridColumns(display)),
      textFg_(textMode_ ? egaRgb(kStartupText) : displayedRgb(display, display.textColour())),
      textBg_(textMode_ ? egaRgb(kStartupBackground) : displayedRgb(display, 0)) {
  // A picture converted before the palette changed shows the new colours at once.
  if (havePicture_ && picture.palette != display.palette()) {
    recolour_ = true;
    for (size_t n = 0; n < 16; ++n) {
      from_[n] = egaRgb(picture.palette[n]);
      to_[n] = egaRgb(display.palette()[n]);
    }
  }
  // Past the last column the next character wraps first: no cell is marked,
  // as the window and the page show no cursor there.
  cursorMarked_ = display.typing() && display.cursor().column <= columns_;
  if (cursorMarked_) {
    cursorRow_ = std::clamp(display.cursor().row, 1, kRows) - 1;
    cursorColumn_ = offset_ + std::max(display.cursor().column, 1) - 1;
  }
}

uint32_t FrameComposer::recoloured(uint32_t rgb) const {
  for (size_t n = 0; n < 16; ++n) {  // the lowest colour number wins where shades repeat
    if (from_[n] == rgb) return to_[n];
  }
  return rgb;
}

// Written in place over the blank the cell starts as, which it keeps where
// neither a character nor the picture shows: a whole frame is composed at
// every change of the page's text, and a cell built anew costs it twice as much.
void FrameComposer::gridCell(int row, int gridColumn, TermCell& cell) const {
  const CellChar& printed = display_.cell(row + 1, gridColumn + 1);
  if (textMode_ || printed.shows) {
    cell = TermCell{shownCharacter(printed), textFg_, textBg_, CellStyle::Plain};
  } else if (havePicture_) {
    cell = picture_.cells.at(row, gridColumn);
    if (recolour_) {
      cell.fg = recoloured(cell.fg);
      cell.bg = recoloured(cell.bg);
    }
  }
}

void FrameComposer::markCursor(TermCell& cell) const {
  // The next echoed character goes there as text: mark it in the text's colours.
  const int gridColumn = cursorColumn_ - offset_;
  if (!textMode_ && !display_.cell(cursorRow_ + 1, gridColumn + 1).shows) cell = TermCell{U' ', textFg_, textBg_};
  cell.style = display_.insertMode() ? CellStyle::Underline : CellStyle::Reverse;
}

TermCell FrameComposer::at(int row, int column) const {
  TermCell cell{U' ', textBg_, textBg_, CellStyle::Plain};
  if (const int gridColumn = column - offset_; gridColumn >= 0 && gridColumn < columns_) gridCell(row, gridColumn, cell);
  if (cursorMarked_ && row == cursorRow_ && column == cursorColumn_) markCursor(cell);
  return cell;
}

void FrameComposer::compose(Frame& frame) const {
  for (TermCell& cell : frame.cells) cell = TermCell{U' ', textBg_, textBg_, CellStyle::Plain};
  for (int row = 0; row < kFrameRows; ++row) {
    for (int column = 0; column < columns_; ++column) gridCell(row, column, frame.at(row, offset_ + column));
  }
  if (cursorMarked_) markCursor(frame.at(cursorRow_, cursorColumn_));
}

Frame composeFrame(const Display& display, const PictureCells& picture) {
  Frame frame;
  FrameComposer(display, picture).compose(frame);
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
