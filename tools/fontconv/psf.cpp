/*
 * Reads version 1 and version 2 PSF fonts into rows of glyph bytes and a map from character to
 * glyph index. Both headers are reduced to the same few values, so the size checks and the glyph
 * copy are shared. The Unicode table behind the glyphs is then walked in step with them, its
 * entries decoded by version.
 */
#include "tools/fontconv/psf.h"

#include <optional>
#include <string_view>

#include "screen/utf8.h"

namespace spiel {
namespace {

// Low byte first. The top byte is cast because 0x80 or more shifted by 24 would not fit an int.
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

PsfResult failure(std::string why) {
  PsfResult r;
  r.error = std::move(why);
  return r;
}

}  // namespace

PsfResult parsePsf(const std::vector<uint8_t>& b) {
  PsfResult r;
  PsfFont& f = r.font;
  size_t count = 0, glyphBytes = 0, offset = 0;
  bool unicode = false, version2 = false;
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    count = (b[2] & 1) ? 512 : 256;
    unicode = (b[2] & 6) != 0;
    f.width = 8;
    f.height = b[3];
    glyphBytes = f.height;
    offset = 4;
  } else if (b.size() >= 32 && le32(b, 0) == 0x864AB572) {
    version2 = true;
    offset = le32(b, 8);
    unicode = le32(b, 12) & 1;
    count = le32(b, 16);
    glyphBytes = le32(b, 20);
    f.height = static_cast<int>(le32(b, 24));
    f.width = static_cast<int>(le32(b, 28));
    if (f.width != 8) return failure("glyphs are not 8 pixels wide");
  } else {
    return failure("not a PSF font");
  }
  if (f.height <= 0 || glyphBytes != static_cast<size_t>(f.height) || count == 0 || count > 65536)
    return failure("unexpected glyph size");
  // Must precede the copy, which would otherwise read past the end: 256 glyphs of 14 rows after a
  // 4-byte header need 3588 bytes.
  if (offset + count * glyphBytes > b.size()) return failure("file too short for its glyphs");
  for (size_t g = 0; g < count; ++g) {
    auto first = b.begin() + static_cast<std::ptrdiff_t>(offset + g * glyphBytes);
    f.glyphs.emplace_back(first, first + static_cast<std::ptrdiff_t>(glyphBytes));
  }
  if (!unicode) return failure("font has no Unicode table");
  size_t at = offset + count * glyphBytes;
  for (size_t g = 0; g < count && at < b.size(); ++g) {
    bool inSequence = false;
    while (at < b.size()) {
      char32_t ch = 0;
      if (version2) {
        // Neither 0xFF nor 0xFE occurs in UTF-8, so both marks are tested before decoding.
        if (b[at] == 0xFF) { ++at; break; }
        if (b[at] == 0xFE) { inSequence = true; ++at; continue; }
        const std::optional<Utf8Char> decoded =
            decodeUtf8(std::string_view(reinterpret_cast<const char*>(b.data()) + at, b.size() - at));
        if (!decoded) return failure("broken UTF-8 in the Unicode table");
        ch = decoded->ch;
        at += decoded->length;
      } else {
        if (at + 1 >= b.size()) return failure("Unicode table cut short");
        ch = b[at] | (b[at + 1] << 8);
        at += 2;
        if (ch == 0xFFFF) break;
        if (ch == 0xFFFE) { inSequence = true; continue; }
      }
      // Characters behind a sequence mark count only in combination and are skipped up to the
      // entry's end. For a character listed twice, emplace keeps the first glyph.
      if (!inSequence) f.glyphOf.emplace(ch, g);
    }
  }
  r.ok = true;
  return r;
}

}  // namespace spiel
