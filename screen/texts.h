// The texts of line input, written in UTF-8, kept as code page 437 bytes.
#pragma once

#include <string_view>

#include "screen/cp437_literal.h"

namespace spiel::text {

inline constexpr std::string_view kRedoMessage = u8"Korrigieren Sie die Eingabe"_cp437;
inline constexpr std::string_view kOverflow = u8"Überlauf"_cp437;
inline constexpr std::string_view kTypeMismatch = u8"Unverträgliche Datentypen"_cp437;
inline constexpr std::string_view kInterrupted = u8"*Unterbrochen*"_cp437;
inline constexpr std::string_view kPressAnyKey = u8"Beliebige Taste zum Fortsetzen drücken"_cp437;

}  // namespace spiel::text
