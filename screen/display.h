// What the Screen shows: the page of colour numbers with its palette, the text
// grid's record of printed characters, and the cursor. Hosts read it to draw.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace spiel {

enum class DisplayMode : uint8_t {
  Text,   // start-up text mode: 80 x 25 cells of 8 x 14, light grey on black
  Mode9,  // 640 x 350, 16 colours, 80 x 25 cells of 8 x 14
  Mode1,  // 320 x 200, 4 colours, 40 x 25 cells of 8 x 8
};

inline constexpr int kMaxPageWidth = 640;
inline constexpr int kMaxPageHeight = 350;
inline constexpr int kMaxColumns = 80;
inline constexpr int kRows = 25;
inline constexpr int kTextAreaRows = 24;  // rows 1..24 scroll, row 25 never does
inline constexpr int kCellWidth = 8;

// The character that still shows in a cell. `shows` is false once a drawing,
// a clear or a mode switch has touched the cell after the character was printed.
struct CellChar {
  uint8_t ch = 0;
  bool shows = false;

  // What a reader of the screen sees there: the character, or a blank where
  // none shows (byte 0 is drawn blank too).
  uint8_t shown() const { return shows && ch != 0 ? ch : uint8_t{' '}; }
  friend bool operator==(CellChar, CellChar) = default;
};

struct Cursor {
  int row = 1;     // 1..25
  int column = 1;  // 1..columns + 1 (one past the last after printing in the last column)
  friend bool operator==(Cursor, Cursor) = default;
};

// The line the line editor is reading, for the hosts that show it as text
// rather than as cells: where a long answer wraps, the grid cannot tell its
// characters from older text on the rows below.
struct TypedLine {
  std::string text;      // code page 437, as typed
  size_t position = 0;   // the editing position in it, 0..text.size()
  Cursor start;          // the cell of its first character
  friend bool operator==(const TypedLine&, const TypedLine&) = default;
};

struct Display {
  DisplayMode mode = DisplayMode::Text;
  int width = kMaxPageWidth;    // page size in pixels
  int height = kMaxPageHeight;
  int columns = kMaxColumns;    // text grid width: 80, or 40 in mode 1
  int cellHeight = 14;          // 14, or 8 in mode 1
  uint8_t textColour = 7;
  uint8_t maxColour = 15;       // colour arguments above it draw in it
  // Colour number -> one of the sixteen EGA colours (see egaRgb).
  std::array<uint8_t, 16> palette{};
  // One colour number a pixel, row-major, width * height of them in use.
  std::vector<uint8_t> pixels = std::vector<uint8_t>(kMaxPageWidth * kMaxPageHeight, 0);
  // Row-major with a fixed stride of kMaxColumns; only `columns` of each row are used.
  std::array<CellChar, kMaxColumns * kRows> cells{};
  Cursor cursor;
  bool typing = false;          // the line editor is reading a line: hosts may show a cursor
  bool insertMode = false;      // the editor's insert switch, for the cursor's form
  TypedLine typed;              // while `typing`: the line being read
  uint32_t beeps = 0;           // beeps since the program started
  uint64_t scrolls = 0;         // scrolls of the text area since the program started
  // Versions of what a host shows: each moves when a write really changed a
  // pixel, the palette or the layout (pixelGeneration), or a cell's record
  // (cellGeneration); a write that leaves them as they were keeps them.
  uint64_t pixelGeneration = 0;
  uint64_t cellGeneration = 0;
  // For each cell (the stride of `cells`), the pixelGeneration of the last
  // write that changed, or may have changed, one of its pixels: a host that
  // showed generation g need only look again at cells stamped later than g.
  // A fill stamps every cell it covers, even where it changes nothing; such a
  // cell is only looked at once more. The palette and the layout are not
  // stamped; a host compares them itself.
  std::array<uint64_t, kMaxColumns * kRows> pixelStamps{};

  uint8_t pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  const CellChar& cell(int row, int column) const {
    return cells[static_cast<size_t>(row - 1) * kMaxColumns + (column - 1)];
  }
  CellChar& cell(int row, int column) {
    return cells[static_cast<size_t>(row - 1) * kMaxColumns + (column - 1)];
  }
  uint64_t pixelStamp(int row, int column) const {
    return pixelStamps[static_cast<size_t>(row - 1) * kMaxColumns + (column - 1)];
  }
  // Called while a write is under way: it stamps the generation the write moves the page to.
  void stampPixels(int row, int column) {
    pixelStamps[static_cast<size_t>(row - 1) * kMaxColumns + (column - 1)] = pixelGeneration + 1;
  }
  // After a write that moved the whole page on.
  void stampAllPixels() { pixelStamps.fill(pixelGeneration); }
};

// Sets the page size, grid, text colour and default palette of a mode.
// Pixels, cells and cursor are left as they are.
void applyModeLayout(Display& display, DisplayMode mode);

// A cleared display laid out for `mode`, as pages built outside a Screen need it.
inline Display laidOut(DisplayMode mode) {
  Display display;
  applyModeLayout(display, mode);
  return display;
}

// 0xRRGGBB of the sixteen EGA colours: 0 black, 1 blue, ... 15 bright white.
// Inline: hosts look colours up for every pixel or cell they draw.
inline constexpr std::array<uint32_t, 16> kEgaRgb{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
constexpr uint32_t egaRgb(uint8_t egaColour) { return kEgaRgb[egaColour & 15]; }

// The displayed 0xRRGGBB of a colour number of the current page.
inline uint32_t displayedRgb(const Display& d, uint8_t colourNumber) {
  return egaRgb(d.palette[colourNumber & 15]);
}

}  // namespace spiel
