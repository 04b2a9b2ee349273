// What a replay writes of the screen: pictures of the page and the text rows.
#pragma once

#include <string>
#include <vector>

#include "screen/display.h"

namespace spiel {

// The characters still showing in each row, code page 437, blank elsewhere,
// at the full width of the grid.
std::vector<std::string> rowTexts(const Display& display);

std::string toUtf8(const std::string& cp437);

// One JSON object for a wait, without the line end.
std::string waitRecord(int n, const Display& display);
std::string endRecord(const Display& display);

// An 8-bit indexed PNG of the page: pixel values are colour numbers, the
// palette holds the colours shown.
std::vector<uint8_t> pagePng(const Display& display);
// pagePng written to `path`. Returns false when the file cannot be written.
bool writePagePng(const Display& display, const std::string& path);

struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // colour numbers, row-major
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads an 8-bit indexed PNG as its palette indices; empty when it is not one.
IndexedPicture readIndexedPng(const std::string& path);

}  // namespace spiel
