// What the terminal shows: 80 x 25 character cells, each one character in a
// foreground and a background colour. The renderer fills it, the writer sends it.
#pragma once

#include <array>
#include <bit>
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

// The full block: a cell all in its foreground colour.
inline constexpr char32_t kFullBlock = U'\u2588';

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

// A set of the frame's cells, a bit each: those a step may have changed, so
// that the next step looks at them alone.
class CellMask {
 public:
  void add(int row, int column) { word(row, column) |= bit(column); }
  bool has(int row, int column) const { return (words_[index(row, column)] & bit(column)) != 0; }
  bool rowEmpty(int row) const { return (words_[index(row, 0)] | words_[index(row, 64)]) == 0; }
  bool empty() const {
    uint64_t any = 0;
    for (uint64_t w : words_) any |= w;
    return any == 0;
  }
  void addAll() {
    for (int row = 0; row < kFrameRows; ++row) {
      words_[index(row, 0)] = ~uint64_t{0};
      words_[index(row, 64)] = (uint64_t{1} << (kFrameColumns - 64)) - 1;
    }
  }
  void add(const CellMask& other) {
    for (size_t i = 0; i < words_.size(); ++i) words_[i] |= other.words_[i];
  }
  void clear() { words_.fill(0); }
  // The first column from `column` on in the set; kFrameColumns where there is none.
  int next(int row, int column) const {
    for (; column < kFrameColumns; column = (column / 64 + 1) * 64) {
      const uint64_t rest = words_[index(row, column)] >> (column % 64);
      if (rest != 0) return column + std::countr_zero(rest);
    }
    return kFrameColumns;
  }

 private:
  static_assert(kFrameColumns > 64 && kFrameColumns <= 128, "a row is two words");
  static size_t index(int row, int column) { return static_cast<size_t>(row) * 2 + (column >= 64 ? 1 : 0); }
  static uint64_t bit(int column) { return uint64_t{1} << (column % 64); }
  uint64_t& word(int row, int column) { return words_[index(row, column)]; }

  std::array<uint64_t, kFrameRows * 2> words_{};
};

}  // namespace spiel::term
