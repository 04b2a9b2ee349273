// What the Screen shows: the page of colour numbers with its palette, the text
// grid's record of printed characters, and the cursor. Hosts read it to draw;
// only a PageWrite (page_write.h) changes the page, its record and its versions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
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
inline constexpr int kMaxCellHeight = 14;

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

// How the page and its grid are laid out: a mode's (modeLayout), or, for the
// tests of the drawing rules, a smaller page of its own.
struct PageLayout {
  DisplayMode mode = DisplayMode::Text;
  int width = kMaxPageWidth;    // page size in pixels
  int height = kMaxPageHeight;
  int columns = kMaxColumns;    // text grid width: 80, or 40 in mode 1
  int cellHeight = 14;          // 14, or 8 in mode 1
  uint8_t textColour = 7;
  uint8_t maxColour = 15;       // colour arguments above it draw in it
  friend bool operator==(const PageLayout&, const PageLayout&) = default;
};

using Palette = std::array<uint8_t, 16>;  // colour number -> one of the sixteen EGA colours

PageLayout modeLayout(DisplayMode mode);
Palette modePalette(DisplayMode mode);

class Display {
 public:
  // The start-up text mode, cleared.
  Display() : Display(DisplayMode::Text) {}
  // A cleared page laid out for `mode` with its default palette.
  explicit Display(DisplayMode mode);

  const PageLayout& layout() const { return layout_; }
  DisplayMode mode() const { return layout_.mode; }
  int width() const { return layout_.width; }
  int height() const { return layout_.height; }
  int columns() const { return layout_.columns; }
  int cellHeight() const { return layout_.cellHeight; }
  uint8_t textColour() const { return layout_.textColour; }
  uint8_t maxColour() const { return layout_.maxColour; }
  const Palette& palette() const { return palette_; }

  uint8_t pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * layout_.width + x]; }
  // Row y of the page: `width` colour numbers.
  const uint8_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * layout_.width; }
  // The whole page, row-major, width * height colour numbers.
  std::span<const uint8_t> pixels() const {
    return {pixels_.data(), static_cast<size_t>(layout_.width) * static_cast<size_t>(layout_.height)};
  }
  const CellChar& cell(int row, int column) const { return cells_[cellIndex(row, column)]; }

  // Versions of what a host shows, each moved once by a write that really
  // changed its part: a pixel, a cell's record, the palette, the layout. A
  // write that leaves the page as it was keeps all four.
  uint64_t pixelVersion() const { return pixelVersion_; }
  uint64_t cellVersion() const { return cellVersion_; }
  uint64_t paletteVersion() const { return paletteVersion_; }
  uint64_t layoutVersion() const { return layoutVersion_; }
  // Moves whenever the picture may look different: its pixels, palette or
  // layout. Each part only ever grows, so their sum moves when any does.
  uint64_t pictureVersion() const { return pixelVersion_ + paletteVersion_ + layoutVersion_; }
  // The pixel version of the last write that changed one of the pixels of
  // cell (row, column) in the layout of that write: a host that showed pixel
  // version v, in the palette and layout it still has, need only look again
  // at the cells stamped later than v.
  uint64_t pixelStamp(int row, int column) const { return stamps_[cellIndex(row, column)]; }

  // Beside the page: where the text goes on, the line editor's state, counts.
  Cursor cursor() const { return cursor_; }
  void setCursor(Cursor cursor) { cursor_ = cursor; }
  bool typing() const { return typing_; }        // the line editor is reading a line: hosts may show a cursor
  bool insertMode() const { return insertMode_; }  // the editor's insert switch, for the cursor's form
  void setTyping(bool typing, bool insertMode) {
    typing_ = typing;
    insertMode_ = insertMode;
  }
  // While typing(): the line being read. Like the cursor it is no part of the
  // picture; a host that shows it compares it itself.
  const TypedLine& typed() const { return typed_; }
  void setTyped(TypedLine typed) { typed_ = std::move(typed); }
  uint32_t beeps() const { return beeps_; }      // beeps since the program started
  void countBeep() { ++beeps_; }
  uint64_t scrolls() const { return scrolls_; }  // scrolls of the text area since the program started

 private:
  friend class PageWrite;

  // Row-major with a fixed stride of kMaxColumns; only `columns` of each row are used.
  static size_t cellIndex(int row, int column) {
    return static_cast<size_t>(row - 1) * kMaxColumns + static_cast<size_t>(column - 1);
  }

  PageLayout layout_;
  Palette palette_{};
  std::vector<uint8_t> pixels_ = std::vector<uint8_t>(kMaxPageWidth * kMaxPageHeight, 0);
  std::array<CellChar, kMaxColumns * kRows> cells_{};
  std::array<uint64_t, kMaxColumns * kRows> stamps_{};
  uint64_t pixelVersion_ = 0;
  uint64_t cellVersion_ = 0;
  uint64_t paletteVersion_ = 0;
  uint64_t layoutVersion_ = 0;
  bool writing_ = false;  // a PageWrite is open
  Cursor cursor_;
  bool typing_ = false;
  bool insertMode_ = false;
  TypedLine typed_;
  uint32_t beeps_ = 0;
  uint64_t scrolls_ = 0;
};

// 0xRRGGBB of the sixteen EGA colours: 0 black, 1 blue, ... 15 bright white.
// Inline: hosts look colours up for every pixel or cell they draw.
inline constexpr std::array<uint32_t, 16> kEgaRgb{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
constexpr uint32_t egaRgb(uint8_t egaColour) { return kEgaRgb[egaColour & 15]; }

// The displayed 0xRRGGBB of a colour number of the current page.
inline uint32_t displayedRgb(const Display& d, uint8_t colourNumber) {
  return egaRgb(d.palette()[colourNumber & 15]);
}

}  // namespace spiel
