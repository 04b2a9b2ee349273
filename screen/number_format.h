// The printed form of every number: sign place, digits, one closing blank.
#pragma once

#include <cstdint>
#include <string>

namespace spiel {

std::string formatInteger(int16_t value);
// At most 7 significant digits of the exact value, the 8th digit deciding
// (5 or more rounds up); fixed or exponent notation. Zero, also -0.0, has the
// blank sign place. Infinities and NaN never come out of whole-amount
// arithmetic; they print as ' INF ', '-INF ' and ' NAN '.
std::string formatSingle(float value);

}  // namespace spiel
