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
// palette holds the colours shown. Returns false when the file cannot be written.
bool writePagePng(const Display& display, const std::string& path);

}  // namespace spiel
