// What the Linux console's font can draw. The console shows a character only
// where its font has a glyph for it, by the font's Unicode map; anything
// else comes out as the font's replacement glyph, so the picture is drawn
// only with block characters the map holds.
#pragma once

#include <optional>
#include <vector>

#include "host/terminal/picture/picture_converter.h"

namespace spiel::term {

// The characters the font of the console `fd` holds, from its Unicode map
// (the GIO_UNIMAP ioctl); none when `fd` is no console or the map cannot be read.
std::optional<std::vector<char32_t>> consoleFontCharacters(int fd);

// The symbols for a console whose font holds `held`: the half blocks where
// it holds them and the full block, else the full block alone, else blanks;
// with the map not known (a console reached through ssh), the full block
// alone, which every font Debian ships has.
SymbolSet consoleSymbols(const std::optional<std::vector<char32_t>>& held);

}  // namespace spiel::term
