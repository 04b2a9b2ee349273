// A block symbol drawn in one pair of colours looks the same as its
// complement (the symbol with the other cells of its grid set) in the pair
// swapped, so the writer may take whichever needs fewer colour changes.
#pragma once

#include <optional>

namespace spiel::term {

// The complement of a blank, a full block, a half block, a quadrant or a
// sextant, always of the same kind (a terminal that draws the one draws the
// other); empty for any other character.
std::optional<char32_t> complementSymbol(char32_t ch);

}  // namespace spiel::term
