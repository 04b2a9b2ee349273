// Reading PC screen fonts (PSF version 1 and 2) with their Unicode tables.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace spiel {

struct PsfFont {
  int width = 0;
  int height = 0;
  std::vector<std::vector<uint8_t>> glyphs;  // `height` rows of one byte each (width 8)
  std::map<char32_t, size_t> glyphOf;        // Unicode character -> glyph index
};

struct PsfResult {
  bool ok = false;
  std::string error;
  PsfFont font;
};

// Parses the bytes of a PSF file (already decompressed).
PsfResult parsePsf(const std::vector<uint8_t>& bytes);

}  // namespace spiel
