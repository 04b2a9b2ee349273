// What the terminal shows: 80 x 25 character cells, each one character in a
// foreground and a background colour. The renderer fills it, the writer sends it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace spiel::term {

inline constexpr int kFrameColumns = 80;
inline constexpr int kFrameRows = 25;
// A terminal one row short still plays, showing 24 of the frame's rows.
inline constexpr int kFewestRows = kFrameRows - 1;

// The rows of the frame the terminal shows, and where: frame row `first` on
// the terminal's row `top`, frame column 0 on its column `left`.
struct FrameView {
  int first = 0;  // all counted from 0
  int rows = kFrameRows;
  int top = 0;
  int left = 0;
  friend bool operator==(const FrameView&, const FrameView&) = default;
};

enum class CellStyle : uint8_t {
  Plain,
  Reverse,    // the line editor's cursor in overwrite mode
  Underline,  // ... and in insert mode
};

struct TermCell {
  char32_t ch = U' ';        // never a control character
  uint32_t fg = 0xAAAAAA;    // 0xRRGGBB
  uint32_t bg = 0x000000;
  CellStyle style = CellStyle::Plain;
  friend bool operator==(const TermCell&, const TermCell&) = default;
};

struct Frame {
  std::array<TermCell, kFrameColumns * kFrameRows> cells{};

  // Both counted from 0.
  TermCell& at(int row, int column) { return cells[static_cast<size_t>(row) * kFrameColumns + column]; }
  const TermCell& at(int row, int column) const {
    return cells[static_cast<size_t>(row) * kFrameColumns + column];
  }
  friend bool operator==(const Frame&, const Frame&) = default;
};

}  // namespace spiel::term
