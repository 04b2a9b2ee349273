// The text side of the Screen: modes, the grid with its cursor, printing.
#include "screen/screen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>

#include "screen/font.h"
#include "screen/number_format.h"

namespace spiel {

Screen::Screen(Host& host) : host_(host) { switchMode(DisplayMode::Text); }

void Screen::switchMode(DisplayMode mode) {
  layOut(display_, mode);
  clearPage();
}

void Screen::clearPage() {
  std::fill(display_.pixels.begin(), display_.pixels.end(), uint8_t{0});
  display_.cells.fill(CellChar{});
  display_.cursor = Cursor{};
  ++display_.pixelGeneration;
  ++display_.cellGeneration;
}

void Screen::clearScreen() {
  if (!running()) return;
  clearPage();
  present();
}

void Screen::locate(int16_t row, int16_t column) {
  if (!running()) return;
  // The game only places the cursor inside the grid; anything else is held at its edge.
  display_.cursor.row = std::clamp<int>(row, 1, kRows);
  display_.cursor.column = std::clamp<int>(column, 1, display_.columns);
}

namespace {

// One glyph row of eight bits as the eight pixel bytes it sets, each 0xFF or 0,
// so that a cell row is one 8-byte store: printing is most of what the game draws.
constexpr std::array<uint64_t, 256> expandedGlyphRows() {
  std::array<uint64_t, 256> rows{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    for (unsigned x = 0; x < 8; ++x) {
      if (!(bits & (0x80u >> x))) continue;
      // Pixel x is the x-th byte in memory, whatever the byte order.
      const unsigned shift = std::endian::native == std::endian::little ? 8 * x : 8 * (7 - x);
      rows[bits] |= uint64_t{0xFF} << shift;
    }
  }
  return rows;
}
constexpr std::array<uint64_t, 256> kExpandedGlyphRows = expandedGlyphRows();
static_assert(kCellWidth == 8, "a glyph row is one byte of eight pixels");

}  // namespace

void Screen::placeChar(int row, int column, uint8_t ch) {
  assert(row >= 1 && row <= kRows && column >= 1 && column <= display_.columns &&
         "a character is placed inside the grid");
  const int h = display_.cellHeight;
  const int x0 = (column - 1) * kCellWidth;
  const int y0 = (row - 1) * h;
  const uint8_t* glyph = h == 8 ? kGlyphs8x8[ch].data() : kGlyphs8x14[ch].data();
  const uint64_t colour = uint64_t{0x0101010101010101} * display_.textColour;
  uint8_t* line = display_.pixels.data() + static_cast<size_t>(y0) * display_.width + x0;
  for (int y = 0; y < h; ++y, line += display_.width) {
    const uint64_t pixels = kExpandedGlyphRows[glyph[y]] & colour;
    std::memcpy(line, &pixels, sizeof pixels);
  }
  display_.cell(row, column) = CellChar{ch, true};
  ++display_.pixelGeneration;
  ++display_.cellGeneration;
}

void Screen::putChar(uint8_t ch) {
  if (display_.cursor.column > display_.columns) lineEnd();
  placeChar(display_.cursor.row, display_.cursor.column, ch);
  ++display_.cursor.column;
}

void Screen::lineEnd() {
  if (display_.cursor.row >= kTextAreaRows) {
    scrollTextArea();
    display_.cursor = Cursor{kTextAreaRows, 1};
  } else {
    display_.cursor = Cursor{display_.cursor.row + 1, 1};
  }
}

void Screen::scrollTextArea() {
  const size_t rowBytes = static_cast<size_t>(display_.width) * display_.cellHeight;
  uint8_t* page = display_.pixels.data();
  std::memmove(page, page + rowBytes, rowBytes * (kTextAreaRows - 1));
  std::memset(page + rowBytes * (kTextAreaRows - 1), 0, rowBytes);
  auto& cells = display_.cells;
  std::copy(cells.begin() + kMaxColumns, cells.begin() + kMaxColumns * kTextAreaRows, cells.begin());
  std::fill(cells.begin() + kMaxColumns * (kTextAreaRows - 1), cells.begin() + kMaxColumns * kTextAreaRows,
            CellChar{});
  ++display_.scrolls;
  ++display_.pixelGeneration;
  ++display_.cellGeneration;
}

void Screen::printItem(std::string_view text) {
  const int column = display_.cursor.column;
  const auto room = static_cast<size_t>(std::max(0, display_.columns - column + 1));
  if (column != 1 && text.size() > room) lineEnd();
  for (char c : text) putChar(static_cast<uint8_t>(c));
}

void Screen::printText(std::string_view text) {
  if (!running()) return;
  printItem(text);
  present();
}

void Screen::printLine(std::string_view text) {
  if (!running()) return;
  printItem(text);
  lineEnd();
  present();
}

void Screen::printInteger(int16_t value) { printText(formatInteger(value)); }

void Screen::printSingle(float value) { printText(formatSingle(value)); }

void Screen::setGraphicsMode(int16_t mode) {
  if (!running()) return;
  DisplayMode wanted;
  if (mode == 9) {
    wanted = DisplayMode::Mode9;
  } else if (mode == 1) {
    wanted = DisplayMode::Mode1;
  } else {
    return;  // the game knows only these two graphics modes
  }
  if (display_.mode == wanted) return;
  switchMode(wanted);
  present();
}

void Screen::setBackgroundColour(int16_t colour) {
  if (!running()) return;
  display_.palette[0] = static_cast<uint8_t>(std::clamp<int16_t>(colour, 0, 15));
  ++display_.pixelGeneration;
  present();
}

void Screen::endProgram() { stop(StopReason::Ended); }

void Screen::stop(StopReason reason) {
  if (!running()) return;
  stop_ = reason;
  host_.end(display_);
  // The start-up text mode comes back, empty, as the program leaves.
  if (display_.mode != DisplayMode::Text) switchMode(DisplayMode::Text);
}

bool Screen::present() {
  if (!running()) return false;
  if (!host_.present(display_, keys_)) {
    stop(StopReason::Closed);
    return false;
  }
  return true;
}

bool Screen::waitForKey() {
  while (running() && keys_.empty()) {
    if (!host_.waitForKeys(display_, keys_)) stop(StopReason::InputEnded);
  }
  return running();
}

std::optional<Key> Screen::takeKey() {
  if (keys_.empty()) return std::nullopt;
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void Screen::beep() {
  ++display_.beeps;
  host_.beep();
}

void Screen::setTyping(bool typing, bool insertMode) {
  display_.typing = typing;
  display_.insertMode = insertMode;
}

TimeOfDay Screen::timeOfDay() { return host_.timeOfDay(); }

void Screen::drawLine(float x1, float y1, float x2, float y2, int16_t colour) {
  if (!running()) return;
  drawLinePixels(display_, x1, y1, x2, y2, colour);
  present();
}

void Screen::drawBox(float x1, float y1, float x2, float y2, int16_t colour) {
  if (!running()) return;
  drawBoxPixels(display_, x1, y1, x2, y2, colour);
  present();
}

void Screen::drawCircle(float cx, float cy, float radius, int16_t colour) {
  if (!running()) return;
  drawCirclePixels(display_, cx, cy, radius, colour);
  present();
}

void Screen::floodFill(float x, float y, int16_t paintColour, std::optional<int16_t> borderColour) {
  if (!running()) return;
  floodFillPixels(display_, x, y, paintColour, borderColour.value_or(paintColour), fillStack_);
  present();
}

}  // namespace spiel
