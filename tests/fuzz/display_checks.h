// What must hold of the display at any moment the host can see it: the page,
// the cell record and the cursor agree with each other and with the mode.
// Shared by the fuzz targets; each check returns what is wrong, empty when all holds.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "screen/display.h"
#include "screen/font.h"

namespace spiel::fuzz {

// The page checks read every pixel inside the page's own bounds (checked first);
// instrumenting those reads would only slow the search.
#define SPIEL_FUZZ_UNTRACED __attribute__((no_sanitize("address", "undefined", "coverage")))

// Stops the run so that libFuzzer keeps the input that led here.
[[noreturn]] inline void fail(const std::string& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}

inline std::string at(int row, int column) {
  return " at row " + std::to_string(row) + ", column " + std::to_string(column);
}

inline std::string checkLayout(const Display& d) {
  const bool small = d.mode() == DisplayMode::Mode1;
  const int width = small ? 320 : 640, height = small ? 200 : 350;
  const int columns = small ? 40 : 80, cellHeight = small ? 8 : 14;
  const int maxColour = small ? 3 : 15;
  if (d.width() != width || d.height() != height || d.columns() != columns || d.cellHeight() != cellHeight ||
      d.maxColour() != maxColour) {
    return "page " + std::to_string(d.width()) + "x" + std::to_string(d.height()) + " with " +
           std::to_string(d.columns()) + " columns does not fit its mode";
  }
  if (d.textColour() > d.maxColour()) return "text colour " + std::to_string(d.textColour()) + " above the mode's colours";
  for (uint8_t ega : d.palette()) {
    if (ega > 15) return "palette entry " + std::to_string(ega) + " is no EGA colour";
  }
  return {};
}

inline std::string checkCursor(const Display& d) {
  const Cursor c = d.cursor();
  if (c.row < 1 || c.row > kRows || c.column < 1 || c.column > d.columns() + 1) return "cursor off the grid" + at(c.row, c.column);
  return {};
}

SPIEL_FUZZ_UNTRACED inline std::string checkPixels(const Display& d) {
  const size_t used = static_cast<size_t>(d.width()) * static_cast<size_t>(d.height());
  const uint8_t* page = d.pixels().data();
  // The modes' highest colours are 3 and 15, so a page is clean when no pixel has a higher bit.
  uint64_t bits = 0;
  for (size_t i = 0; i + 8 <= used; i += 8) {
    uint64_t word;
    std::memcpy(&word, page + i, sizeof word);
    bits |= word;
  }
  for (size_t i = used / 8 * 8; i < used; ++i) bits |= page[i];
  if ((bits & ~(0x0101010101010101ull * d.maxColour())) == 0) return {};
  for (size_t i = 0; i < used; ++i) {
    if (page[i] > d.maxColour()) {
      return "pixel " + std::to_string(i % static_cast<size_t>(d.width())) + "," +
             std::to_string(i / static_cast<size_t>(d.width())) + " has colour " + std::to_string(page[i]);
    }
  }
  return {};
}

// A cell that still shows its character has exactly that glyph on the page,
// in the text colour on colour 0; cells beyond the grid's width never show.
SPIEL_FUZZ_UNTRACED inline std::string checkCells(const Display& d) {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kMaxColumns; ++column) {
      const CellChar cell = d.cell(row, column);
      if (!cell.shows) continue;
      if (column > d.columns()) return "a cell beyond the grid shows" + at(row, column);
      for (int y = 0; y < d.cellHeight(); ++y) {
        const uint8_t bits = glyphRows(cell.ch, d.cellHeight())[y];
        uint8_t wanted[kCellWidth];
        for (int x = 0; x < kCellWidth; ++x) wanted[x] = (bits & (0x80 >> x)) ? d.textColour() : 0;
        const uint8_t* line = d.pixels().data() +
                              static_cast<size_t>((row - 1) * d.cellHeight() + y) * static_cast<size_t>(d.width()) +
                              static_cast<size_t>((column - 1) * kCellWidth);
        // The common case in one compare of eight bytes (memcmp would feed the fuzzer's comparison hooks).
        uint64_t shownRow, wantedRow;
        static_assert(sizeof wanted == sizeof shownRow, "a cell row is eight pixels");
        std::memcpy(&shownRow, line, sizeof shownRow);
        std::memcpy(&wantedRow, wanted, sizeof wantedRow);
        if (shownRow == wantedRow) continue;
        for (int x = 0; x < kCellWidth; ++x) {
          const uint8_t want = wanted[x];
          const uint8_t got = line[x];
          if (got != want) {
            return "character " + std::to_string(cell.ch) + " recorded" + at(row, column) +
                   " but its pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
                   std::to_string(got) + ", expected " + std::to_string(want);
          }
        }
      }
    }
  }
  return {};
}

inline void checkDisplay(const Display& d, const char* when) {
  // In this order: the later checks read the page by the layout the first one vouches for.
  for (auto check : {checkLayout, checkCursor, checkPixels, checkCells}) {
    if (const std::string problem = check(d); !problem.empty()) fail(std::string(when) + ": " + problem);
  }
}

}  // namespace spiel::fuzz
