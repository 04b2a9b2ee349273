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

// A picture of colour numbers made from a page (a part of it, scaled), or read back.
struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;   // colour numbers, row-major
  std::vector<uint32_t> colours;  // 0xRRGGBB of each colour number, for writing
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The colours a page shows for its colour numbers 0..maxColour.
std::vector<uint32_t> shownColours(const Display& display);

// The picture as an 8-bit indexed PNG file at `path`; false when it cannot be written.
bool writeIndexedPng(const IndexedPicture& picture, const std::string& path);

// Reads an 8-bit indexed PNG as its palette indices; empty when it is not one.
IndexedPicture readIndexedPng(const std::string& path);

}  // namespace spiel
