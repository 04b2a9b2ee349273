/*
 * Reads a console font's Unicode map in two ioctl calls, first its size, then its entries, and
 * picks the richest block symbols the map covers.
 */
#include "host/terminal/picture/console_font.h"

#include <linux/kd.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>

namespace spiel::term {

std::optional<std::vector<char32_t>> consoleFontCharacters(int fd) {
  // Asked with no room, the console says how many entries its map has.
  unimapdesc map{0, nullptr};
  // Success with room for none means an empty map, which consoleSymbols turns into Blanks, whereas
  // nullopt gives FullBlock.
  if (ioctl(fd, GIO_UNIMAP, &map) == 0) return std::vector<char32_t>{};
  if (errno != ENOMEM) return std::nullopt;
  std::vector<unipair> entries(map.entry_ct);
  map.entries = entries.data();
  if (ioctl(fd, GIO_UNIMAP, &map) != 0) return std::nullopt;
  std::vector<char32_t> held;
  held.reserve(map.entry_ct);
  // The second call sets entry_ct again, so the buffer's size bounds the loop too.
  for (size_t i = 0; i < map.entry_ct && i < entries.size(); ++i) held.push_back(entries[i].unicode);
  return held;
}

SymbolSet consoleSymbols(const std::optional<std::vector<char32_t>>& held) {
  if (!held) return SymbolSet::FullBlock;
  const auto holds = [&held](char32_t ch) { return std::find(held->begin(), held->end(), ch) != held->end(); };
  if (!holds(kFullBlock)) return SymbolSet::Blanks;
  // One missing half block rules out all four.
  return std::all_of(kHalfBlocks.begin(), kHalfBlocks.end(), holds) ? SymbolSet::HalfBlocks : SymbolSet::FullBlock;
}

}  // namespace spiel::term
