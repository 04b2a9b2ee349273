// Build step: turns two PSF console fonts (8x14 and 8x8) into the glyph tables
// of the game, ordered by code page 437 through the fonts' Unicode tables.
// The fonts come decompressed: the build unpacks Debian's .psf.gz with gzip.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "screen/cp437.h"
#include "tools/fontconv/psf.h"

namespace {

bool readFile(const char* path, std::vector<uint8_t>& out) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

// A glyph the font lacks may be drawn by a close relative.
char32_t substitute(char32_t ch) {
  switch (ch) {
    case 0x25BA: return 0x25B6;  // ► by ▶
    case 0x25C4: return 0x25C0;  // ◄ by ◀
    default: return 0;
  }
}

bool emitTable(std::ostringstream& out, const char* path, int height, const char* name) {
  std::vector<uint8_t> bytes;
  if (!readFile(path, bytes)) {
    std::fprintf(stderr, "fontconv: cannot read %s\n", path);
    return false;
  }
  spiel::PsfResult parsed = spiel::parsePsf(bytes);
  if (!parsed.ok) {
    std::fprintf(stderr, "fontconv: %s: %s\n", path, parsed.error.c_str());
    return false;
  }
  if (parsed.font.height != height) {
    std::fprintf(stderr, "fontconv: %s has glyphs %d pixels high, expected %d\n", path,
                 parsed.font.height, height);
    return false;
  }
  out << "const std::array<std::array<uint8_t, " << height << ">, 256> " << name << "{{\n";
  for (int b = 0; b < 256; ++b) {
    char32_t ch = spiel::cp437ToUnicode(static_cast<uint8_t>(b));
    auto it = parsed.font.glyphOf.find(ch);
    if (it == parsed.font.glyphOf.end() && substitute(ch)) it = parsed.font.glyphOf.find(substitute(ch));
    out << "  {{";
    for (int row = 0; row < height; ++row) {
      int bits = (b != 0 && it != parsed.font.glyphOf.end()) ? parsed.font.glyphs[it->second][row] : 0;
      out << (row ? "," : "") << "0x" << std::hex << bits << std::dec;
    }
    out << "}},\n";
  }
  out << "}};\n\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: fontconv FONT8x14 FONT8x8 OUTPUT.cpp\n");
    return 2;
  }
  std::ostringstream out;
  out << "// Generated at build time from " << argv[1] << " and " << argv[2] << ".\n"
      << "#include \"screen/font.h\"\n\nnamespace spiel {\n\n";
  if (!emitTable(out, argv[1], 14, "kGlyphs8x14") || !emitTable(out, argv[2], 8, "kGlyphs8x8"))
    return 1;
  out << "}  // namespace spiel\n";
  std::ofstream file(argv[3]);
  file << out.str();
  file.close();
  if (!file) {
    std::fprintf(stderr, "fontconv: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
