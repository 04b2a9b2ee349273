// The texts of line input, as code page 437 bytes.
#pragma once

#include <string_view>

namespace spiel::text {

inline constexpr std::string_view kRedoMessage = "Korrigieren Sie die Eingabe";
inline constexpr std::string_view kOverflow = "\x9A" "berlauf";  // Überlauf
inline constexpr std::string_view kTypeMismatch = "Unvertr\x84gliche Datentypen";  // Unverträgliche Datentypen
inline constexpr std::string_view kInterrupted = "*Unterbrochen*";
inline constexpr std::string_view kPressAnyKey = "Beliebige Taste zum Fortsetzen dr\x81" "cken";  // Beliebige Taste zum Fortsetzen drücken

}  // namespace spiel::text
